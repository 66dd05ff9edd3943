#pragma once

#include "tovrik/domain/entities/item.h"
#include "tovrik/domain/entities/label.h"

#include <QList>

namespace tovrik {

// An item with its labels resolved: what lists, details, printing, verification, statistics and
// export consume. No JSON form.
struct ItemWithLabels {
    Item item;
    std::optional<Label> location;  // none when the item has none or no such label exists
    std::optional<Label> type;
    QList<Label> tags;               // ordered by name; compared in order
    std::optional<QString> lastModifiedByUserName;
    std::optional<QString> lastModifiedByUserEmail;

    static constexpr const char *typeName = "ItemWithLabels";
    static constexpr std::array<const char *, 6> fieldNames{
        "item", "location", "type", "tags", "lastModifiedByUserName", "lastModifiedByUserEmail"};
    auto fields() const
    {
        return std::tie(item, location, type, tags, lastModifiedByUserName, lastModifiedByUserEmail);
    }
    friend bool operator==(const ItemWithLabels &, const ItemWithLabels &) = default;
    TOVRIK_RECORD(ItemWithLabels)
};

} // namespace tovrik
