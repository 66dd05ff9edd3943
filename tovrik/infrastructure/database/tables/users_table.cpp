/*
 * Maps `user` records to and from SQL values. Seven columns are matched by position in the
 * constructor, values() and fromValues(); name, email, emailVerified and image may be null, while
 * id and the two time stamps are plain fields.
 */
#include "tovrik/infrastructure/database/tables/users_table.h"

namespace tovrik {

using foundation::DateTime;

UsersTable::UsersTable()
    : TypedTable(QStringLiteral("user"),
                 {idColumn(), textColumn("name", true), textColumn("email", true), booleanColumn("emailVerified"),
                  textColumn("image", true), timestampColumn("createdAt"), timestampColumn("updatedAt")})
{
}

const UsersTable &UserRow::descriptor()
{
    static const UsersTable table;
    return table;
}

QList<SqlValue> UserRow::values() const
{
    return {id, toSqlValue(name), toSqlValue(email), toSqlValue(emailVerified), toSqlValue(image), createdAt, updatedAt};
}

UserRow UserRow::fromValues(const QList<SqlValue> &v)
{
    UserRow row;
    row.id = fromSqlValue<QString>(v[0]);
    row.name = optionalFromSqlValue<QString>(v[1]);
    row.email = optionalFromSqlValue<QString>(v[2]);
    // Null gives an empty optional, which is not the same as a stored false.
    row.emailVerified = optionalFromSqlValue<bool>(v[3]);
    row.image = optionalFromSqlValue<QString>(v[4]);
    row.createdAt = fromSqlValue<DateTime>(v[5]);
    row.updatedAt = fromSqlValue<DateTime>(v[6]);
    return row;
}

} // namespace tovrik
