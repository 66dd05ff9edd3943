/*
 * Declares the row that links a user to an organization and the descriptor of its `member` table;
 * the enum header is needed because the role is a typed field.
 */
#pragma once

#include "tovrik/infrastructure/database/tables/stored_enums.h"
#include "tovrik/infrastructure/database/typed_row.h"
#include "tovrik/infrastructure/database/typed_table.h"

namespace tovrik {

class MembersTable;

// One row of `member`.
struct MemberRow : TypedRow<MemberRow> {
    static constexpr const char *kClassName = "MemberRow";
    static const MembersTable &descriptor();

    QString id;
    QString organizationId;
    QString userId;
    // Same as the column default. A role is required here, unlike in an invitation, where it may
    // be missing.
    DbMemberRole role = DbMemberRole::member;
    foundation::DateTime createdAt;

    QList<SqlValue> values() const;
    static MemberRow fromValues(const QList<SqlValue> &values);
};

class MembersTable : public TypedTable<MemberRow> {
public:
    MembersTable();
};

} // namespace tovrik
