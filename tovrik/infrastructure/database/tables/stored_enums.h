#pragma once

#include <QStringList>

namespace tovrik {

// Enumerations that exist only to be stored by name; their values correspond by position to
// MemberRole and InvitationStatus.
enum class DbMemberRole { owner, admin, member };
enum class DbInvitationStatus { pending, accepted, rejected, expired };

inline const QStringList &dbMemberRoleNames()
{
    static const QStringList names = {QStringLiteral("owner"), QStringLiteral("admin"), QStringLiteral("member")};
    return names;
}

inline const QStringList &dbInvitationStatusNames()
{
    static const QStringList names = {QStringLiteral("pending"), QStringLiteral("accepted"), QStringLiteral("rejected"),
                                      QStringLiteral("expired")};
    return names;
}

inline QString nameOf(DbMemberRole role) { return dbMemberRoleNames().at(static_cast<int>(role)); }
inline QString nameOf(DbInvitationStatus status) { return dbInvitationStatusNames().at(static_cast<int>(status)); }

// The column reading has already refused names outside these lists.
inline DbMemberRole dbMemberRoleNamed(const QString &name) { return static_cast<DbMemberRole>(dbMemberRoleNames().indexOf(name)); }
inline DbInvitationStatus dbInvitationStatusNamed(const QString &name)
{
    return static_cast<DbInvitationStatus>(dbInvitationStatusNames().indexOf(name));
}

} // namespace tovrik
