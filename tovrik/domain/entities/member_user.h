/*
 * Holds a membership and the account data of its user in one flat value. The members are listed
 * again as names and as a tie, and equality is memberwise.
 */
#pragma once

#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik/domain/value/record.h"

#include "foundation/date_time.h"

#include <QString>

#include <optional>

namespace tovrik {

// A membership joined with the member's user account.
struct MemberUser {
    QString id;
    QString organizationId;
    QString userId;
    MemberRole role = MemberRole::member;
    foundation::DateTime createdAt;
    // The account's texts may be absent one by one; the membership part above has no such state.
    std::optional<QString> name;
    std::optional<QString> email;
    bool emailVerified = false;
    std::optional<QString> image;

    static constexpr const char *typeName = "MemberUser";
    static constexpr std::array<const char *, 9> fieldNames{
        "id", "organizationId", "userId", "role", "createdAt", "name", "email", "emailVerified", "image"};
    auto fields() const { return std::tie(id, organizationId, userId, role, createdAt, name, email, emailVerified, image); }
    // Account data counts too, so the same membership compares unequal once the user's name or
    // image differs.
    friend bool operator==(const MemberUser &, const MemberUser &) = default;
    TOVRIK_RECORD(MemberUser)
    TOVRIK_RECORD_JSON()
};

} // namespace tovrik
