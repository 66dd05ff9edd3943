#pragma once

#include "tovrik/domain/entities/invitation.h"

#include "foundation/stream.h"

#include <QList>

#include <memory>

namespace tovrik {

class InvitationRepository {
public:
    virtual ~InvitationRepository() = default;
    // Every invitation of the organisation, whatever its status, newest first.
    virtual foundation::Stream<QList<Invitation>> watchOrganizationInvitations(const QString &organizationId) const = 0;
};
using InvitationRepositoryPtr = std::shared_ptr<InvitationRepository>;

} // namespace tovrik
