#pragma once

#include "tovrik/domain/changelog/changelog_with_related_data.h"

#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/texts/ui_text.h"

#include <optional>

namespace tovrik {

// One changed field: its caption in bold and below it the old value struck through in red, an
// arrow and the new value in green (each only when present).
class ChangelogFieldChange : public QWidget {
    Q_OBJECT
public:
    ChangelogFieldChange(const tovrik_ui::UiText &fieldName, const std::optional<tovrik_ui::UiText> &oldValue,
                         const std::optional<tovrik_ui::UiText> &newValue, QWidget *parent = nullptr);
};

// One entry of a history list: its category, when, the item or label, every changed field (or
// what was printed) and who made the change. A deletion entry is shown by ChangelogDeletionCard.
// In another organisation's history (`otherOrganizationId`) the printed items are listed from that
// organisation, and what would write (editing them, a restore) goes to the current organisation's
// register: it says to switch organisation instead.
class ChangelogCard : public tovrik_ui::CSurface {
    Q_OBJECT
public:
    explicit ChangelogCard(const ChangelogWithRelatedData &entry, std::optional<QString> otherOrganizationId = std::nullopt,
                           QWidget *parent = nullptr);
    // The card for an entry: a ChangelogDeletionCard for a deletion, else a ChangelogCard.
    static QWidget *forEntry(const ChangelogWithRelatedData &entry, std::optional<QString> otherOrganizationId = std::nullopt,
                             QWidget *parent = nullptr);
};

// A deletion entry: the deleted element's last values and "Restore", which opens the ordinary
// creation screen filled with them.
class ChangelogDeletionCard : public tovrik_ui::CSurface {
    Q_OBJECT
public:
    explicit ChangelogDeletionCard(const ChangelogWithRelatedData &entry, std::optional<QString> otherOrganizationId = std::nullopt,
                                   QWidget *parent = nullptr);
};

} // namespace tovrik
