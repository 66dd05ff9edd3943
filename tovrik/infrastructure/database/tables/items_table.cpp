/*
 * Converts `items` records between typed fields and SQL values. The constructor lists seventeen
 * columns, and values(), fromValues() and entries() repeat that order by hand. Reading goes
 * through readRow(), which passes the column values to fromValues(); writing goes through
 * columnValues(), which gives values together with their column names.
 */
#include "tovrik/infrastructure/database/tables/items_table.h"

namespace tovrik {

using foundation::DateTime;

ItemsTable::ItemsTable()
    : TypedTable(QStringLiteral("items"),
                 {idColumn(), textColumn("name"), withDefault(integerColumn("count"), qint64(1)),
                  withDefault(textColumn("instancesType"), QStringLiteral("independent")), textColumn("itemId"),
                  textColumn("description", true), dateTimeColumn("expirationDate", true),
                  dateTimeColumn("lastCheckinDatetime", true),
                  withConstraint(textColumn("locationId", true), "REFERENCES labels (id)"),
                  withConstraint(textColumn("typeId", true), "REFERENCES labels (id)"),
                  textColumn("lastModifiedByUserId", true), dateTimeColumn("lastPrintedAt", true),
                  integerColumn("lastPrintedCount", true), textColumn("lastPrintedByUserId", true),
                  textColumn("organizationId"), timestampColumn("createdAt"), timestampColumn("updatedAt")})
{
}

const ItemsTable &ItemRow::descriptor()
{
    // Built on the first call and kept until the program ends; C++ makes this initialization
    // thread-safe, and ItemsCompanion shares the same object.
    static const ItemsTable table;
    return table;
}

const ItemsTable &ItemsCompanion::descriptor() { return ItemRow::descriptor(); }

QList<SqlValue> ItemRow::values() const
{
    // Nullable fields pass through toSqlValue() because they are std::optional; an empty one must
    // still occupy its slot, or the later values would land under the wrong columns.
    return {id, name, count, instancesType, itemId, toSqlValue(description), toSqlValue(expirationDate),
            toSqlValue(lastCheckinDatetime), toSqlValue(locationId), toSqlValue(typeId), toSqlValue(lastModifiedByUserId),
            toSqlValue(lastPrintedAt), toSqlValue(lastPrintedCount), toSqlValue(lastPrintedByUserId), organizationId,
            createdAt, updatedAt};
}

ItemRow ItemRow::fromValues(const QList<SqlValue> &v)
{
    ItemRow row;
    row.id = fromSqlValue<QString>(v[0]);
    row.name = fromSqlValue<QString>(v[1]);
    row.count = fromSqlValue<qint64>(v[2]);
    row.instancesType = fromSqlValue<QString>(v[3]);
    row.itemId = fromSqlValue<QString>(v[4]);
    // Positions 5 to 13 are the nullable columns and keep null as an empty optional. An index off
    // by one could put locationId (8) into typeId (9) unnoticed, since both are text.
    row.description = optionalFromSqlValue<QString>(v[5]);
    row.expirationDate = optionalFromSqlValue<DateTime>(v[6]);
    row.lastCheckinDatetime = optionalFromSqlValue<DateTime>(v[7]);
    row.locationId = optionalFromSqlValue<QString>(v[8]);
    row.typeId = optionalFromSqlValue<QString>(v[9]);
    row.lastModifiedByUserId = optionalFromSqlValue<QString>(v[10]);
    row.lastPrintedAt = optionalFromSqlValue<DateTime>(v[11]);
    row.lastPrintedCount = optionalFromSqlValue<qint64>(v[12]);
    row.lastPrintedByUserId = optionalFromSqlValue<QString>(v[13]);
    row.organizationId = fromSqlValue<QString>(v[14]);
    row.createdAt = fromSqlValue<DateTime>(v[15]);
    row.updatedAt = fromSqlValue<DateTime>(v[16]);
    return row;
}

// Sets the three text columns that have neither a default nor a nullable flag. The count and
// instancesType entries stay absent, so the written pairs do not mention them and the column
// defaults, 1 and independent, are not repeated here.
ItemsCompanion ItemsCompanion::insert(const QString &name, const QString &itemId, const QString &organizationId)
{
    ItemsCompanion values;
    values.name = name;
    values.itemId = itemId;
    values.organizationId = organizationId;
    return values;
}

QList<std::optional<SqlValue>> ItemsCompanion::entries() const
{
    return {entry(id), entry(name), entry(count), entry(instancesType), entry(itemId), entry(description),
            entry(expirationDate), entry(lastCheckinDatetime), entry(locationId), entry(typeId),
            entry(lastModifiedByUserId), entry(lastPrintedAt), entry(lastPrintedCount), entry(lastPrintedByUserId),
            entry(organizationId), entry(createdAt), entry(updatedAt)};
}

} // namespace tovrik
