#pragma once

#include "foundation/enum_names.h"

#include <QStringList>

namespace tovrik {

// Enumerations that exist only to be stored by name; their values correspond by position to
// MemberRole and InvitationStatus.
ORDOVA_ENUM(DbMemberRole, owner, admin, member);
ORDOVA_ENUM(DbInvitationStatus, pending, accepted, rejected, expired);

inline QStringList dbMemberRoleNames() { return foundation::enumNames<DbMemberRole>(); }
inline QStringList dbInvitationStatusNames() { return foundation::enumNames<DbInvitationStatus>(); }

inline QString nameOf(DbMemberRole role) { return foundation::enumName(role); }
inline QString nameOf(DbInvitationStatus status) { return foundation::enumName(status); }

// The column reading has already refused names outside these lists.
inline DbMemberRole dbMemberRoleNamed(const QString &name)
{
    return foundation::enumFromName<DbMemberRole>(name).value_or(DbMemberRole::member);
}
inline DbInvitationStatus dbInvitationStatusNamed(const QString &name)
{
    return foundation::enumFromName<DbInvitationStatus>(name).value_or(DbInvitationStatus::pending);
}

} // namespace tovrik
