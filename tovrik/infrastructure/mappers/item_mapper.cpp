#include "tovrik/infrastructure/mappers/item_mapper.h"

#include "tovrik/infrastructure/mappers/stored_values.h"

#include "tovrik/domain/value/enum_names.h"

namespace tovrik {

const QStringList &itemColumns()
{
    static const QStringList columns{
        "id", "name", "count", "instancesType", "itemId", "description", "expirationDate",
        "lastCheckinDatetime", "locationId", "typeId", "lastModifiedByUserId", "lastPrintedAt",
        "lastPrintedCount", "lastPrintedByUserId", "organizationId", "createdAt", "updatedAt"};
    return columns;
}

QVariantList itemToValues(const Item &item)
{
    return {item.id,
            item.name,
            qint64(item.count),
            enumName(item.instancesType),
            item.itemId,
            storedText(item.description),
            storedDate(item.expirationDate),
            storedDate(item.lastCheckinDatetime),
            storedText(item.locationId),
            storedText(item.typeId),
            storedText(item.lastModifiedByUserId),
            storedDate(item.lastPrintedAt),
            storedInt(item.lastPrintedCount),
            storedText(item.lastPrintedByUserId),
            item.organizationId,
            storedDate(item.createdAt),
            storedDate(item.updatedAt)};
}

Item itemToDomain(const replivo::Row &row)
{
    return Item{
        .id = row["id"].toString(),
        .name = row["name"].toString(),
        .count = int(row["count"].toLongLong()),
        .instancesType = enumFromName<ItemInstancesType>(row["instancesType"].toString()).value_or(ItemInstancesType::independent),
        .itemId = row["itemId"].toString(),
        .description = readText(row["description"]),
        .expirationDate = readDate(row["expirationDate"]),
        .lastCheckinDatetime = readDate(row["lastCheckinDatetime"]),
        .locationId = readText(row["locationId"]),
        .typeId = readText(row["typeId"]),
        .lastModifiedByUserId = readText(row["lastModifiedByUserId"]),
        .lastPrintedAt = readDate(row["lastPrintedAt"]),
        .lastPrintedCount = readInt(row["lastPrintedCount"]),
        .lastPrintedByUserId = readText(row["lastPrintedByUserId"]),
        .organizationId = row["organizationId"].toString(),
        .createdAt = readRequiredDate(row["createdAt"]),
        .updatedAt = readRequiredDate(row["updatedAt"]),
    };
}

} // namespace tovrik
