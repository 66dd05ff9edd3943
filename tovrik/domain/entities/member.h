/*
 * Holds one membership as a plain value, compared member by member, and lists its members again as
 * names and as a tie for the record macros.
 */
#pragma once

#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik/domain/value/record.h"

#include "foundation/date_time.h"

#include <QString>

namespace tovrik {

// The membership of one user in one organisation.
struct Member {
    QString id;
    QString organizationId;
    QString userId;
    MemberRole role = MemberRole::member;
    foundation::DateTime createdAt;

    static constexpr const char *typeName = "Member";
    static constexpr std::array<const char *, 5> fieldNames{"id", "organizationId", "userId", "role", "createdAt"};
    // The tie refers into this object, so it must not outlive it. Its order matches fieldNames; a
    // new member goes into both at the same place.
    auto fields() const { return std::tie(id, organizationId, userId, role, createdAt); }
    friend bool operator==(const Member &, const Member &) = default;
    TOVRIK_RECORD(Member)
    TOVRIK_RECORD_JSON()
};

} // namespace tovrik
