/*
 * Maps rows of the `invitation` table to SQL values and back. The column list in the constructor
 * fixes the positions: values() writes in that order and fromValues() reads the same positions, so
 * the three must change together. One shared table object, reached through
 * InvitationRow::descriptor(), describes the columns.
 */
#include "tovrik/infrastructure/database/tables/invitations_table.h"

namespace tovrik {

using foundation::DateTime;

InvitationsTable::InvitationsTable()
    : TypedTable(QStringLiteral("invitation"),
                 {idColumn(), withConstraint(textColumn("organizationId"), "REFERENCES organization (id)"),
                  textColumn("email"), enumColumn("role", "DbMemberRole", dbMemberRoleNames(), true),
                  enumColumn("status", "DbInvitationStatus", dbInvitationStatusNames(), false, "pending"),
                  dateTimeColumn("expiresAt"), timestampColumn("createdAt"),
                  withConstraint(textColumn("inviterId"), "REFERENCES user (id)")})
{
}

const InvitationsTable &InvitationRow::descriptor()
{
    static const InvitationsTable table;
    return table;
}

QList<SqlValue> InvitationRow::values() const
{
    return {id, organizationId, email, role ? SqlValue(nameOf(*role)) : SqlValue(), nameOf(status), expiresAt, createdAt, inviterId};
}

InvitationRow InvitationRow::fromValues(const QList<SqlValue> &v)
{
    InvitationRow row;
    row.id = fromSqlValue<QString>(v[0]);
    row.organizationId = fromSqlValue<QString>(v[1]);
    row.email = fromSqlValue<QString>(v[2]);
    // Role is the one field here that may be null. dbMemberRoleNamed() always returns a role,
    // falling back to member, so without this test a missing role could not stay missing.
    if (!isNull(v[3]))
        row.role = dbMemberRoleNamed(fromSqlValue<QString>(v[3]));
    row.status = dbInvitationStatusNamed(fromSqlValue<QString>(v[4]));
    row.expiresAt = fromSqlValue<DateTime>(v[5]);
    row.createdAt = fromSqlValue<DateTime>(v[6]);
    row.inviterId = fromSqlValue<QString>(v[7]);
    return row;
}

} // namespace tovrik
