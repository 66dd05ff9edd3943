#pragma once

#include "tovrik/domain/entities/organization.h"
#include "tovrik/domain/entities/session.h"
#include "tovrik/domain/entities/user.h"
#include "tovrik/infrastructure/backend/records/account_records.h"
#include "tovrik/infrastructure/backend/records/organization_records.h"

namespace tovrik {

// The backend's transfer records as domain values, field by field; an absent id becomes the
// empty text.
namespace TransferRecordMappers {

User mapUser(const UserDto &user);
User mapSignUpUser(const AuthSignUpEmailPost_Response_User &user);
Session mapSession(const SessionDto &session);
// The answer carries no update time: updatedAt takes createdAt.
Organization mapOrganization(const OrganizationDto &organization);

} // namespace TransferRecordMappers

} // namespace tovrik
