#pragma once

#include "tovrik/domain/value/record.h"

#include <QString>

namespace tovrik {

// One link of an item to a label, as stored: the label may be of any type, or no longer exist.
struct ItemTagLink {
    QString itemId;
    QString labelId;

    static constexpr const char *typeName = "ItemTagLink";
    static constexpr std::array<const char *, 2> fieldNames{"itemId", "labelId"};
    auto fields() const { return std::tie(itemId, labelId); }
    friend bool operator==(const ItemTagLink &, const ItemTagLink &) = default;
    TOVRIK_RECORD(ItemTagLink)
};

} // namespace tovrik
