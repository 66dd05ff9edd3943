#pragma once

#include "tovrik/domain/changelog/changelog.h"
#include "tovrik/domain/entities/item.h"
#include "tovrik/domain/entities/item_label.h"
#include "tovrik/domain/entities/label.h"
#include "tovrik/domain/entities/member_user.h"
#include "tovrik/domain/entities/organization.h"
#include "tovrik/domain/value/record.h"

#include "foundation/date_time.h"

#include <QList>

namespace tovrik {

// The content of one backup export.
struct ExportData {
    QList<Organization> organizations{};  // every organisation in the local database
    QList<Item> items{};                  // the current organisation's
    QList<Label> labels{};
    QList<ItemLabel> itemLabels{};
    QList<MemberUser> members{};
    QList<Changelog> changelogs{};        // the newest entries, newest first
    foundation::DateTime exportedAt{};    // local time of gathering

    static constexpr const char *typeName = "ExportData";
    static constexpr std::array<const char *, 7> fieldNames{"organizations", "items",      "labels",    "itemLabels",
                                                            "members",       "changelogs", "exportedAt"};
    auto fields() const { return std::tie(organizations, items, labels, itemLabels, members, changelogs, exportedAt); }
    friend bool operator==(const ExportData &, const ExportData &) = default;
    TOVRIK_RECORD(ExportData)
};

} // namespace tovrik
