#pragma once

#include "tovrik/domain/changelog/changelog_enums.h"
#include "tovrik/domain/changelog/changelog_stretch.h"
#include "tovrik/domain/value/record.h"

#include <QString>

#include <optional>

namespace tovrik {

// One item's history narrowed to one kind of change, the stretch of it a page reads, read to a limit
// (none: the whole stretch); also the key of its call provider.
struct ItemChangelogQuery {
    QString itemId;
    ChangelogFilterType filter = ChangelogFilterType::all;
    std::optional<int> limit{};
    ChangelogStretch stretch{};

    static constexpr const char *typeName = "ItemChangelogQuery";
    static constexpr std::array<const char *, 4> fieldNames{"itemId", "filter", "limit", "stretch"};
    auto fields() const { return std::tie(itemId, filter, limit, stretch); }
    friend bool operator==(const ItemChangelogQuery &, const ItemChangelogQuery &) = default;
    TOVRIK_RECORD(ItemChangelogQuery)
};

} // namespace tovrik
