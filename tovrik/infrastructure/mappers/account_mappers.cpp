/*
 * Turns rows of the account tables into entities, keeping no state between calls. The readers of
 * stored_values.h tell SQL NULL from a value, and the mapper then decides whether a gap becomes a
 * default or stays empty. The joined row is handled by running the member and user mappers over it
 * with different prefixes. A date text that does not parse throws, so no half-filled entity comes
 * back.
 */
#include "tovrik/infrastructure/mappers/account_mappers.h"

#include "tovrik/infrastructure/mappers/stored_values.h"

#include "tovrik/domain/value/enum_names.h"

namespace tovrik {

namespace {

// A role text that is not a known name falls back to member instead of failing the row.
MemberRole readRole(const QVariant &value)
{
    return enumFromName<MemberRole>(value.toString()).value_or(MemberRole::member);
}

} // namespace

Organization organizationToDomain(const replivo::Row &row, const foundation::Clock &clock)
{
    // Read first because updatedAt falls back to it: a row with neither date gets one clock
    // reading, so both times are equal.
    const auto createdAt = readDate(row["createdAt"]).value_or(clock.now());
    return Organization{
        .id = row["id"].toString(),
        .name = row["name"].toString(),
        .slug = readText(row["slug"]),
        .logo = readText(row["logo"]),
        .metadata = readText(row["metadata"]),
        .isDefault = readBool(row["isDefault"]).value_or(false),
        .doesVerification = readBool(row["doesVerification"]).value_or(false),
        .createdAt = createdAt,
        .updatedAt = readDate(row["updatedAt"]).value_or(createdAt),
    };
}

Member memberToDomain(const replivo::Row &row, const QString &prefix)
{
    // With the prefix "m_", column("id") reads "m_id"; with the default empty prefix it reads
    // "id".
    const auto column = [&](const char *name) { return row[prefix + QLatin1String(name)]; };
    return Member{
        .id = column("id").toString(),
        .organizationId = column("organizationId").toString(),
        .userId = column("userId").toString(),
        .role = readRole(column("role")),
        .createdAt = readRequiredDate(column("createdAt")),
    };
}

Invitation invitationToDomain(const replivo::Row &row)
{
    const auto role = readText(row["role"]);
    // Stays empty for an unknown role text too, unlike a member's role, which would become member.
    std::optional<MemberRole> mappedRole;
    if (role && !role->isEmpty())
        mappedRole = enumFromName<MemberRole>(*role);
    return Invitation{
        .id = row["id"].toString(),
        .organizationId = row["organizationId"].toString(),
        .email = row["email"].toString(),
        .role = mappedRole,
        .status = enumFromName<InvitationStatus>(row["status"].toString()).value_or(InvitationStatus::pending),
        .expiresAt = readRequiredDate(row["expiresAt"]),
        .createdAt = readRequiredDate(row["createdAt"]),
        .inviterId = row["inviterId"].toString(),
    };
}

User userToDomain(const replivo::Row &row, const QString &prefix)
{
    const auto column = [&](const char *name) { return row[prefix + QLatin1String(name)]; };
    return User{
        .id = column("id").toString(),
        .name = readText(column("name")),
        .email = readText(column("email")),
        .emailVerified = readBool(column("emailVerified")).value_or(false),
        .image = readText(column("image")),
        .createdAt = readRequiredDate(column("createdAt")),
        .updatedAt = readRequiredDate(column("updatedAt")),
    };
}

MemberUser memberUserToDomain(const replivo::Row &row)
{
    // Both tables have id and createdAt, so the prefixes keep them apart; the merged entity takes
    // those two from the member.
    const Member member = memberToDomain(row, QStringLiteral("m_"));
    const User user = userToDomain(row, QStringLiteral("u_"));
    return MemberUser{
        .id = member.id,
        .organizationId = member.organizationId,
        .userId = member.userId,
        .role = member.role,
        .createdAt = member.createdAt,
        .name = user.name,
        .email = user.email,
        .emailVerified = user.emailVerified,
        .image = user.image,
    };
}

} // namespace tovrik
