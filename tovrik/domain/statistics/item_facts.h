#pragma once

#include "tovrik/domain/entities/item.h"
#include "tovrik/domain/value/record.h"

#include "foundation/date_time.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tovrik {

// What the dashboard's statistics read of one item: its id, count and instances type, its dates
// and the ids of its location and type (which may name labels that no longer exist). The narrow
// read of the items repository delivers these instead of whole items.
struct ItemFacts {
    QString id;
    qint64 count;
    ItemInstancesType instancesType;
    std::optional<foundation::DateTime> expirationDate;
    std::optional<foundation::DateTime> lastCheckinDatetime;
    std::optional<foundation::DateTime> lastPrintedAt;
    foundation::DateTime createdAt;
    foundation::DateTime updatedAt;
    std::optional<QString> locationId;
    std::optional<QString> typeId;

    static ItemFacts of(const Item &item)
    {
        return ItemFacts{.id = item.id, .count = item.count, .instancesType = item.instancesType,
                         .expirationDate = item.expirationDate, .lastCheckinDatetime = item.lastCheckinDatetime,
                         .lastPrintedAt = item.lastPrintedAt, .createdAt = item.createdAt, .updatedAt = item.updatedAt,
                         .locationId = item.locationId, .typeId = item.typeId};
    }

    static constexpr const char *typeName = "ItemFacts";
    static constexpr std::array<const char *, 10> fieldNames{
        "id",        "count",     "instancesType", "expirationDate", "lastCheckinDatetime",
        "lastPrintedAt", "createdAt", "updatedAt", "locationId",     "typeId"};
    auto fields() const
    {
        return std::tie(id, count, instancesType, expirationDate, lastCheckinDatetime, lastPrintedAt, createdAt, updatedAt,
                        locationId, typeId);
    }
    friend bool operator==(const ItemFacts &, const ItemFacts &) = default;
    TOVRIK_RECORD(ItemFacts)
};

} // namespace tovrik
