#pragma once

#include "tovrik/domain/entities/item.h"
#include "tovrik/domain/entities/label.h"
#include "tovrik/domain/status/status_enums.h"
#include "tovrik/infrastructure/seed_data/seed_color_scheme.h"

#include "foundation/clock.h"

#include <QList>
#include <QString>

namespace tovrik {

class Translations;

// The starting label trees and sample items of a new register for the usage types home, school
// and work; `empty` has none. Only builds the lists (synchronously, without touching the
// database); callers write them. Names come from the given text table, so the lists are in its
// language, and items find their labels by those names.
class OrganizationTemplates {
public:
    OrganizationTemplates() = delete;

    // The template's labels in insertion order (every parent before its children), each with a
    // new id, the given organisation id and one creation time taken when the build starts.
    static QList<Label> generateLabels(const QString &organizationId, const Translations &translations,
                                       const SeedColorScheme &colorScheme, UsageType usageType,
                                       const foundation::Clock &clock = *foundation::Clock::system());

    // The template's five items, each linked to the first label of `labels` whose name is the
    // text of its location or type (no link when none has it).
    static QList<Item> generateItems(const QList<Label> &labels, const QString &organizationId,
                                     const Translations &translations, UsageType usageType,
                                     const foundation::Clock &clock = *foundation::Clock::system());

    // "#" and the ARGB value in eight lower-case hexadecimal digits, alpha first.
    static QString colorText(quint32 argb);
};

} // namespace tovrik
