/*
 * Declares the row type for stored invitations and the table descriptor that reads it; the row
 * supplies its table, values and parser, and TypedRow builds comparison, hashing, JSON and text
 * from them.
 */
#pragma once

#include "tovrik/infrastructure/database/tables/stored_enums.h"
#include "tovrik/infrastructure/database/typed_row.h"
#include "tovrik/infrastructure/database/typed_table.h"

namespace tovrik {

// Declared ahead because the row returns a reference to the table, while the table's base class
// takes the row as its template argument.
class InvitationsTable;

// One row of `invitation`.
struct InvitationRow : TypedRow<InvitationRow> {
    static constexpr const char *kClassName = "InvitationRow";
    static const InvitationsTable &descriptor();

    QString id;
    QString organizationId;
    QString email;
    std::optional<DbMemberRole> role;
    DbInvitationStatus status = DbInvitationStatus::pending;
    foundation::DateTime expiresAt;
    foundation::DateTime createdAt;
    QString inviterId;

    QList<SqlValue> values() const;
    static InvitationRow fromValues(const QList<SqlValue> &values);
};

class InvitationsTable : public TypedTable<InvitationRow> {
public:
    InvitationsTable();
};

} // namespace tovrik
