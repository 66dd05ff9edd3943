/*
 * Maps `organization` records to and from SQL values by column position. Only id and name are
 * required; the other seven fields are optionals that go out through toSqlValue() and come back
 * through optionalFromSqlValue(), so a null survives the round trip.
 */
#include "tovrik/infrastructure/database/tables/organizations_table.h"

namespace tovrik {

using foundation::DateTime;

OrganizationsTable::OrganizationsTable()
    : TypedTable(QStringLiteral("organization"),
                 {idColumn(), textColumn("name"), textColumn("slug", true), textColumn("logo", true),
                  textColumn("metadata", true), booleanColumn("isDefault"), booleanColumn("doesVerification"),
                  timestampColumn("createdAt", true), timestampColumn("updatedAt", true)})
{
}

const OrganizationsTable &OrganizationRow::descriptor()
{
    static const OrganizationsTable table;
    return table;
}

QList<SqlValue> OrganizationRow::values() const
{
    return {id, name, toSqlValue(slug), toSqlValue(logo), toSqlValue(metadata), toSqlValue(isDefault),
            toSqlValue(doesVerification), toSqlValue(createdAt), toSqlValue(updatedAt)};
}

OrganizationRow OrganizationRow::fromValues(const QList<SqlValue> &v)
{
    OrganizationRow row;
    row.id = fromSqlValue<QString>(v[0]);
    row.name = fromSqlValue<QString>(v[1]);
    row.slug = optionalFromSqlValue<QString>(v[2]);
    row.logo = optionalFromSqlValue<QString>(v[3]);
    row.metadata = optionalFromSqlValue<QString>(v[4]);
    // Both flags have three states: null stays distinct from false, so callers must not treat an
    // empty optional as a stored false.
    row.isDefault = optionalFromSqlValue<bool>(v[5]);
    row.doesVerification = optionalFromSqlValue<bool>(v[6]);
    row.createdAt = optionalFromSqlValue<DateTime>(v[7]);
    row.updatedAt = optionalFromSqlValue<DateTime>(v[8]);
    return row;
}

} // namespace tovrik
