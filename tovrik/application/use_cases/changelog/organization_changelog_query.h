#pragma once

#include "tovrik/domain/changelog/changelog_enums.h"
#include "tovrik/domain/changelog/changelog_stretch.h"
#include "tovrik/domain/value/record.h"

#include "foundation/date_time.h"

#include <QStringList>

#include <optional>

namespace tovrik {

// The six optional arguments of the organisation history, the organisation whose history it is
// (none: the current one) and the stretch of it a page reads; also the key of its call provider.
struct OrganizationChangelogQuery {
    std::optional<foundation::DateTime> afterDate{};
    std::optional<foundation::DateTime> beforeDate{};  // up to the end of that day
    std::optional<QStringList> itemIds{};
    std::optional<int> limit{};
    std::optional<ChangelogModificationType> modificationType{};
    std::optional<QStringList> userIds{};
    std::optional<QString> organizationId{};
    ChangelogStretch stretch{};

    static constexpr const char *typeName = "OrganizationChangelogQuery";
    static constexpr std::array<const char *, 8> fieldNames{"afterDate", "beforeDate", "itemIds", "limit", "modificationType", "userIds",
                                                            "organizationId", "stretch"};
    auto fields() const { return std::tie(afterDate, beforeDate, itemIds, limit, modificationType, userIds, organizationId, stretch); }
    friend bool operator==(const OrganizationChangelogQuery &, const OrganizationChangelogQuery &) = default;
    TOVRIK_RECORD(OrganizationChangelogQuery)
};

} // namespace tovrik
