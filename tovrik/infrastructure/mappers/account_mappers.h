#pragma once

#include "tovrik/domain/entities/invitation.h"
#include "tovrik/domain/entities/member.h"
#include "tovrik/domain/entities/member_user.h"
#include "tovrik/domain/entities/organization.h"
#include "tovrik/domain/entities/user.h"

#include "replivo/database/row.h"

#include "foundation/clock.h"

namespace tovrik {

// Rows of the account tables as entities. Columns are read as "<prefix><column>". Missing flags
// read as false; an organisation without times gets `clock.now()` for both.
Organization organizationToDomain(const replivo::Row &row, const foundation::Clock &clock);
Member memberToDomain(const replivo::Row &row, const QString &prefix = {});
Invitation invitationToDomain(const replivo::Row &row);
User userToDomain(const replivo::Row &row, const QString &prefix = {});
// One row of member joined with user: member columns prefixed "m_", user columns "u_".
MemberUser memberUserToDomain(const replivo::Row &row);

} // namespace tovrik
