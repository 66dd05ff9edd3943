/*
 * Maps changelog entries between typed fields and positional value lists. The constructor's column
 * order is the contract: values(), fromValues() and entries() repeat it by hand, so a column added
 * or moved in one of them must change in all four, or values land under the wrong column.
 */
#include "tovrik/infrastructure/database/tables/changelogs_table.h"

namespace tovrik {

using foundation::DateTime;

// The columns declared with `true` are the ones ChangelogRow holds as optionals: modificationType,
// userId and userName.
ChangelogsTable::ChangelogsTable()
    : TypedTable(QStringLiteral("changelog"),
                 {idColumn(), textColumn("data"), textColumn("elementType"), textColumn("elementId"), textColumn("type"),
                  withDefault(textColumn("modificationType", true), QStringLiteral("update")), textColumn("userId", true),
                  textColumn("userName", true), textColumn("organizationId"), timestampColumn("createdAt"),
                  timestampColumn("updatedAt")})
{
}

const ChangelogsTable &ChangelogRow::descriptor()
{
    // Built on the first call and kept until the program ends; the row and the companion both
    // return this one instance.
    static const ChangelogsTable table;
    return table;
}

const ChangelogsTable &ChangelogsCompanion::descriptor() { return ChangelogRow::descriptor(); }

QList<SqlValue> ChangelogRow::values() const
{
    // The optional fields go through toSqlValue, which turns an empty one into a null.
    return {id, data, elementType, elementId, type, toSqlValue(modificationType), toSqlValue(userId),
            toSqlValue(userName), organizationId, createdAt, updatedAt};
}

// Expects eleven values in column order. A null or a value of another type in a non-optional field
// makes std::get throw std::bad_variant_access.
ChangelogRow ChangelogRow::fromValues(const QList<SqlValue> &v)
{
    ChangelogRow row;
    row.id = fromSqlValue<QString>(v[0]);
    row.data = fromSqlValue<QString>(v[1]);
    row.elementType = fromSqlValue<QString>(v[2]);
    row.elementId = fromSqlValue<QString>(v[3]);
    row.type = fromSqlValue<QString>(v[4]);
    row.modificationType = optionalFromSqlValue<QString>(v[5]);
    row.userId = optionalFromSqlValue<QString>(v[6]);
    row.userName = optionalFromSqlValue<QString>(v[7]);
    row.organizationId = fromSqlValue<QString>(v[8]);
    row.createdAt = fromSqlValue<DateTime>(v[9]);
    row.updatedAt = fromSqlValue<DateTime>(v[10]);
    return row;
}

// Sets only the five arguments; the other six fields stay absent, which is not the same as null,
// and can still be assigned on the result.
ChangelogsCompanion ChangelogsCompanion::insert(const QString &data, const QString &elementType, const QString &elementId,
                                                const QString &type, const QString &organizationId)
{
    ChangelogsCompanion values;
    values.data = data;
    values.elementType = elementType;
    values.elementId = elementId;
    values.type = type;
    values.organizationId = organizationId;
    return values;
}

// Lists a slot for absent fields too, so that each position still matches its column.
QList<std::optional<SqlValue>> ChangelogsCompanion::entries() const
{
    return {entry(id), entry(data), entry(elementType), entry(elementId), entry(type), entry(modificationType),
            entry(userId), entry(userName), entry(organizationId), entry(createdAt), entry(updatedAt)};
}

} // namespace tovrik
