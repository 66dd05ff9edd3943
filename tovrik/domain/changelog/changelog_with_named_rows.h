#pragma once

#include "tovrik/domain/changelog/changelog.h"
#include "tovrik/domain/entities/label.h"

#include <QHash>
#include <QList>

namespace tovrik {

// A stretch of the organisation's history read together with the rows its entries name, by id:
// the labels they are about or name (changelogLabelIds), the names of the items they are about,
// and the names of their users. Labels and items are the organisation's; an item or user that is
// gone, and a user without a name, is absent. No JSON form.
struct ChangelogWithNamedRows {
    QList<Changelog> entries{};
    QHash<QString, Label> labels{};
    QHash<QString, QString> itemNames{};
    QHash<QString, QString> userNames{};

    friend bool operator==(const ChangelogWithNamedRows &, const ChangelogWithNamedRows &) = default;
};

} // namespace tovrik
