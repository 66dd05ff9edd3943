#pragma once

#include "tovrik/domain/changelog/changelog_enums.h"
#include "tovrik/domain/value/record.h"

#include <QString>

#include <optional>

namespace tovrik {

// One item's history narrowed to one kind of change and read to a limit (none: the whole list);
// also the key of its call provider.
struct ItemChangelogQuery {
    QString itemId;
    ChangelogFilterType filter = ChangelogFilterType::all;
    std::optional<int> limit{};

    static constexpr const char *typeName = "ItemChangelogQuery";
    static constexpr std::array<const char *, 3> fieldNames{"itemId", "filter", "limit"};
    auto fields() const { return std::tie(itemId, filter, limit); }
    friend bool operator==(const ItemChangelogQuery &, const ItemChangelogQuery &) = default;
    TOVRIK_RECORD(ItemChangelogQuery)
};

} // namespace tovrik
