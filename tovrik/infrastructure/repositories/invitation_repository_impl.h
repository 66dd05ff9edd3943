/*
 * Declares the invitation repository that reads from the PowerSync database, which it shares with
 * its other holders.
 */
#pragma once

#include "tovrik/domain/repositories/invitation_repository.h"

#include "replivo/database/power_sync_database.h"

#include "foundation/clock.h"
#include "foundation/logging/logger.h"

namespace tovrik {

class InvitationRepositoryImpl final : public InvitationRepository {
public:
    InvitationRepositoryImpl(std::shared_ptr<replivo::PowerSyncDatabase> database, foundation::LoggerPtr logger,
         std::shared_ptr<const foundation::Clock> clock = nullptr);

    // Each list is ordered by creation, newest first, and is empty when the organisation has no
    // invitations.
    foundation::Stream<QList<Invitation>> watchOrganizationInvitations(const QString &organizationId) const override;
private:
    std::shared_ptr<replivo::PowerSyncDatabase> m_database;
    foundation::LoggerPtr m_logger;
    std::shared_ptr<const foundation::Clock> m_clock;
};

} // namespace tovrik
