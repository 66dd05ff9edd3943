/*
 * Declares the row for stored users and the descriptor that turns a database row into it.
 */
#pragma once

#include "tovrik/infrastructure/database/typed_row.h"
#include "tovrik/infrastructure/database/typed_table.h"

namespace tovrik {

class UsersTable;

// One row of `user`.
struct UserRow : TypedRow<UserRow> {
    static constexpr const char *kClassName = "UserRow";
    static const UsersTable &descriptor();

    QString id;
    // Name and email can each be missing, so neither can serve as a key; members and invitations
    // refer to a user by id.
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<bool> emailVerified;
    std::optional<QString> image;
    foundation::DateTime createdAt;
    foundation::DateTime updatedAt;

    QList<SqlValue> values() const;
    static UserRow fromValues(const QList<SqlValue> &values);
};

class UsersTable : public TypedTable<UserRow> {
public:
    UsersTable();
};

} // namespace tovrik
