/*
 * Plain data record of an invitation, compared by value and given a JSON form through the record
 * macros.
 */
#pragma once

#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik/domain/value/record.h"

#include "foundation/date_time.h"

#include <QString>

#include <optional>

namespace tovrik {

// An invitation of an e-mail address into an organisation.
struct Invitation {
    QString id;
    QString organizationId;
    QString email;
    std::optional<MemberRole> role;  // none when no role was given
    // Stored state, independent of expiresAt: nothing in this record changes it when that time
    // passes.
    InvitationStatus status = InvitationStatus::pending;
    foundation::DateTime expiresAt;
    foundation::DateTime createdAt;
    QString inviterId;

    static constexpr const char *typeName = "Invitation";
    // Names and the tie in fields() follow the same order; a new field must be added at the same
    // place in both.
    static constexpr std::array<const char *, 8> fieldNames{
        "id", "organizationId", "email", "role", "status", "expiresAt", "createdAt", "inviterId"};
    auto fields() const { return std::tie(id, organizationId, email, role, status, expiresAt, createdAt, inviterId); }
    friend bool operator==(const Invitation &, const Invitation &) = default;
    TOVRIK_RECORD(Invitation)
    TOVRIK_RECORD_JSON()
};

} // namespace tovrik
