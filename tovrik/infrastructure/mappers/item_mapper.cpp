/*
 * Maps items between the entity, the typed table row and the values written to the table. The
 * fields are carried over unchanged except the instances type, which the table holds as a name.
 * Lists go from a raw result set through the typed row class and then through the single-row
 * mapper, so both ways of reading share the same rules.
 */
#include "tovrik/infrastructure/mappers/item_mapper.h"

#include "tovrik/infrastructure/mappers/typed_rows.h"

#include "tovrik/domain/value/enum_names.h"

namespace tovrik {

// A field added to the entity must be added here and in itemToDomain(), or it is lost on the way
// to the table or back.
ItemsCompanion itemToCompanion(const Item &item)
{
    ItemsCompanion values;
    values.id = item.id;
    values.name = item.name;
    values.count = item.count;
    values.instancesType = enumName(item.instancesType);
    values.itemId = item.itemId;
    values.description = item.description;
    values.expirationDate = item.expirationDate;
    values.lastCheckinDatetime = item.lastCheckinDatetime;
    values.locationId = item.locationId;
    values.typeId = item.typeId;
    values.lastModifiedByUserId = item.lastModifiedByUserId;
    values.lastPrintedAt = item.lastPrintedAt;
    values.lastPrintedCount = item.lastPrintedCount;
    values.lastPrintedByUserId = item.lastPrintedByUserId;
    values.organizationId = item.organizationId;
    values.createdAt = item.createdAt;
    values.updatedAt = item.updatedAt;
    return values;
}

Item itemToDomain(const ItemRow &row)
{
    return Item{
        .id = row.id,
        .name = row.name,
        .count = row.count,
        .instancesType = enumFromName<ItemInstancesType>(row.instancesType).value_or(ItemInstancesType::independent),
        .itemId = row.itemId,
        .description = row.description,
        .expirationDate = row.expirationDate,
        .lastCheckinDatetime = row.lastCheckinDatetime,
        .locationId = row.locationId,
        .typeId = row.typeId,
        .lastModifiedByUserId = row.lastModifiedByUserId,
        .lastPrintedAt = row.lastPrintedAt,
        .lastPrintedCount = row.lastPrintedCount,
        .lastPrintedByUserId = row.lastPrintedByUserId,
        .organizationId = row.organizationId,
        .createdAt = row.createdAt,
        .updatedAt = row.updatedAt,
    };
}

QList<Item> itemsToDomain(const replivo::ResultSet &rows)
{
    // The three-argument readTypedRows() first builds the typed rows and then calls the lambda for
    // each, so a value that cannot be read throws before the first item is converted.
    return readTypedRows(ItemRow::descriptor(), rows, [](const ItemRow &row) { return itemToDomain(row); });
}

} // namespace tovrik
