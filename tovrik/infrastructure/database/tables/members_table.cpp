/*
 * Maps `member` records, which join a user to an organization with a role, to and from SQL values.
 * The role is stored by name, so nameOf() and dbMemberRoleNamed() convert it on the way out and
 * in.
 */
#include "tovrik/infrastructure/database/tables/members_table.h"

namespace tovrik {

MembersTable::MembersTable()
    : TypedTable(QStringLiteral("member"),
                 {idColumn(), withConstraint(textColumn("organizationId"), "REFERENCES organization (id)"),
                  withConstraint(textColumn("userId"), "REFERENCES user (id)"),
                  enumColumn("role", "DbMemberRole", dbMemberRoleNames(), false, "member"), timestampColumn("createdAt")})
{
}

const MembersTable &MemberRow::descriptor()
{
    static const MembersTable table;
    return table;
}

QList<SqlValue> MemberRow::values() const { return {id, organizationId, userId, nameOf(role), createdAt}; }

MemberRow MemberRow::fromValues(const QList<SqlValue> &v)
{
    MemberRow row;
    row.id = fromSqlValue<QString>(v[0]);
    row.organizationId = fromSqlValue<QString>(v[1]);
    row.userId = fromSqlValue<QString>(v[2]);
    // Position 3 holds a name such as admin, not a number, so renaming an enumerator would leave
    // existing rows with a name that no longer matches.
    row.role = dbMemberRoleNamed(fromSqlValue<QString>(v[3]));
    row.createdAt = fromSqlValue<foundation::DateTime>(v[4]);
    return row;
}

} // namespace tovrik
