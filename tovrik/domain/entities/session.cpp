/*
 * Makes changed copies of a session and renders it for logs, with the token masked on the way.
 */
#include "tovrik/domain/entities/session.h"

namespace tovrik {

Session Session::copyWith(const Changes &c) const
{
    // The initialisers must follow the declaration order of the struct. A member left out here
    // would silently take its default in the copy instead of being kept.
    return Session{
        .id = c.id.orKeep(id),
        .expiresAt = c.expiresAt.orKeep(expiresAt),
        .token = c.token.orKeep(token),
        .userId = c.userId.orKeep(userId),
        .activeOrganizationId = c.activeOrganizationId.orKeep(activeOrganizationId),
        .ipAddress = c.ipAddress.orKeep(ipAddress),
        .userAgent = c.userAgent.orKeep(userAgent),
        .createdAt = c.createdAt.orKeep(createdAt),
        .updatedAt = c.updatedAt.orKeep(updatedAt),
    };
}

QString Session::toString() const
{
    // Only whether the token is empty gets through: the mask has a fixed length, so it does not
    // tell the token's length either.
    return TextForm(typeName)
        .field("id", id)
        .field("expiresAt", expiresAt)
        .field("token", token.isEmpty() ? QString() : QStringLiteral("***"))
        .field("userId", userId)
        .field("activeOrganizationId", activeOrganizationId)
        .field("ipAddress", ipAddress)
        .field("userAgent", userAgent)
        .field("createdAt", createdAt)
        .field("updatedAt", updatedAt)
        .str();
}

} // namespace tovrik
