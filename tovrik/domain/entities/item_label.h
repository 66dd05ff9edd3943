#pragma once

#include "tovrik/domain/value/record.h"

#include "foundation/date_time.h"

#include <QString>

namespace tovrik {

// The link of one item to one label, as the export's item-label table lists it.
struct ItemLabel {
    QString id;
    QString itemId;   // the item's id (not its code)
    QString labelId;
    QString organizationId;
    foundation::DateTime createdAt;
    foundation::DateTime updatedAt;

    static constexpr const char *typeName = "ItemLabel";
    static constexpr std::array<const char *, 6> fieldNames{"id", "itemId", "labelId", "organizationId", "createdAt", "updatedAt"};
    auto fields() const { return std::tie(id, itemId, labelId, organizationId, createdAt, updatedAt); }
    friend bool operator==(const ItemLabel &, const ItemLabel &) = default;
    TOVRIK_RECORD(ItemLabel)
};

} // namespace tovrik
