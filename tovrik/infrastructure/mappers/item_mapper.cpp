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

namespace {

// The position of every column of itemColumns() in a result's column list (-1 when absent).
QList<qsizetype> positionsIn(const QStringList &resultColumns)
{
    QList<qsizetype> positions;
    positions.reserve(itemColumns().size());
    for (const QString &column : itemColumns())
        positions.append(resultColumns.indexOf(column));
    return positions;
}

Item itemAt(const replivo::Row &row, const QList<qsizetype> &positions)
{
    const auto value = [&row, &positions](int column) { return positions[column] < 0 ? QVariant() : row.at(positions[column]); };
    return Item{
        .id = value(0).toString(),
        .name = value(1).toString(),
        .count = int(value(2).toLongLong()),
        .instancesType = enumFromName<ItemInstancesType>(value(3).toString()).value_or(ItemInstancesType::independent),
        .itemId = value(4).toString(),
        .description = readText(value(5)),
        .expirationDate = readDate(value(6)),
        .lastCheckinDatetime = readDate(value(7)),
        .locationId = readText(value(8)),
        .typeId = readText(value(9)),
        .lastModifiedByUserId = readText(value(10)),
        .lastPrintedAt = readDate(value(11)),
        .lastPrintedCount = readInt(value(12)),
        .lastPrintedByUserId = readText(value(13)),
        .organizationId = value(14).toString(),
        .createdAt = readRequiredDate(value(15)),
        .updatedAt = readRequiredDate(value(16)),
    };
}

} // namespace

Item itemToDomain(const replivo::Row &row)
{
    return itemAt(row, positionsIn(row.columns()));
}

QList<Item> itemsToDomain(const replivo::ResultSet &rows)
{
    QList<Item> items;
    if (rows.isEmpty())
        return items;
    items.reserve(rows.size());
    // The rows of one result share their column list: look the positions up once.
    const QList<qsizetype> positions = positionsIn(rows.first().columns());
    for (const auto &row : rows)
        items.append(itemAt(row, positions));
    return items;
}

} // namespace tovrik
