#pragma once

#include "tovrik/domain/value/record.h"

#include "foundation/date_time.h"

#include <QString>

#include <optional>

namespace tovrik {

// The link of one item to one label, as the export's item-label table lists it.
struct ItemLabel {
    QString id;
    QString itemId;   // the item's id (not its code)
    QString labelId;
    QString organizationId;
    // Absent when the stored text cannot be read (a synced row may carry an empty one).
    std::optional<foundation::DateTime> createdAt;
    std::optional<foundation::DateTime> updatedAt;

    static constexpr const char *typeName = "ItemLabel";
    static constexpr std::array<const char *, 6> fieldNames{"id", "itemId", "labelId", "organizationId", "createdAt", "updatedAt"};
    auto fields() const { return std::tie(id, itemId, labelId, organizationId, createdAt, updatedAt); }
    friend bool operator==(const ItemLabel &, const ItemLabel &) = default;
    TOVRIK_RECORD(ItemLabel)
};

} // namespace tovrik
