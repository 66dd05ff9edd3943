/*
 * Copies the account records received from the backend into the domain's entities, without checks
 * and without side effects. An id that may be absent becomes an empty string, so the entities
 * themselves need no optional id.
 */
#include "tovrik/infrastructure/auth/transfer_record_mappers.h"

namespace tovrik::TransferRecordMappers {

namespace {

// The two user records share every field but the rule of the id.
template <typename Record>
User userOf(const Record &user, const QString &id)
{
    // C++ requires designated initialisers in the order in which User declares its fields, so the
    // two must be kept in step.
    return User{.id = id,
                .name = user.name,
                .email = user.email,
                .emailVerified = user.emailVerified,
                .image = user.image,
                .createdAt = user.createdAt,
                .updatedAt = user.updatedAt};
}

} // namespace

User mapUser(const UserDto &user)
{
    // A missing id does not fail here; code that needs one must test for an empty string.
    return userOf(user, user.id.value_or(QString()));
}

User mapSignUpUser(const AuthSignUpEmailPost_Response_User &user)
{
    // The id of a sign-up answer is not optional, which is why userOf takes the id as a separate
    // argument.
    return userOf(user, user.id);
}

Session mapSession(const SessionDto &session)
{
    // The token is carried over here as received, next to the same fallback for a missing id.
    return Session{.id = session.id.value_or(QString()),
                   .expiresAt = session.expiresAt,
                   .token = session.token,
                   .userId = session.userId,
                   .activeOrganizationId = session.activeOrganizationId,
                   .ipAddress = session.ipAddress,
                   .userAgent = session.userAgent,
                   .createdAt = session.createdAt,
                   .updatedAt = session.updatedAt};
}

Organization mapOrganization(const OrganizationDto &organization)
{
    return Organization{.id = organization.id.value_or(QString()),
                        .name = organization.name,
                        .slug = organization.slug,
                        .logo = organization.logo,
                        .metadata = organization.metadata,
                        .isDefault = organization.isDefault,
                        .doesVerification = organization.doesVerification,
                        .createdAt = organization.createdAt,
                        .updatedAt = organization.createdAt};
}

} // namespace tovrik::TransferRecordMappers
