#pragma once

#include "tovrik/domain/entities/item_with_labels.h"
#include "tovrik/domain/value/record.h"

#include "foundation/date_time.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdint>
#include <optional>

namespace tovrik {

// What the dashboard's statistics read of one item: its id, count and instances type, its dates,
// the ids of its location and type and the ids of the labels it is linked to (ids that may name
// labels of another type, or none that still exists). The narrow read of the items-with-labels
// repository delivers these instead of whole items.
struct ItemFacts {
    // The dates a stored row held in a form that does not read (a synced row from another device
    // is not checked): such a date stands as none or the epoch, and the statistics that need it
    // leave the item out. The others count it.
    enum Unreadable : std::uint8_t {
        expirationDateUnreadable = 1,
        lastCheckinUnreadable = 2,
        lastPrintedUnreadable = 4,
        createdAtUnreadable = 8,
        updatedAtUnreadable = 16,
    };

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
    QStringList tagIds;
    std::uint8_t unreadable = 0;

    bool reads(Unreadable date) const { return (unreadable & date) == 0; }

    static ItemFacts of(const ItemWithLabels &withLabels)
    {
        const Item &item = withLabels.item;
        QStringList tagIds;
        for (const Label &tag : withLabels.tags)
            tagIds.append(tag.id);
        return ItemFacts{.id = item.id, .count = item.count, .instancesType = item.instancesType,
                         .expirationDate = item.expirationDate, .lastCheckinDatetime = item.lastCheckinDatetime,
                         .lastPrintedAt = item.lastPrintedAt, .createdAt = item.createdAt, .updatedAt = item.updatedAt,
                         .locationId = item.locationId, .typeId = item.typeId, .tagIds = tagIds};
    }

    static constexpr const char *typeName = "ItemFacts";
    static constexpr std::array<const char *, 11> fieldNames{
        "id",        "count",     "instancesType", "expirationDate", "lastCheckinDatetime", "lastPrintedAt",
        "createdAt", "updatedAt", "locationId",    "typeId",         "tagIds"};
    auto fields() const
    {
        return std::tie(id, count, instancesType, expirationDate, lastCheckinDatetime, lastPrintedAt, createdAt, updatedAt,
                        locationId, typeId, tagIds);
    }
    friend bool operator==(const ItemFacts &, const ItemFacts &) = default;
    TOVRIK_RECORD(ItemFacts)
};

} // namespace tovrik
