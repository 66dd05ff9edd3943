/*
 * Declares the read side for members joined with their user accounts, as a list or as a single
 * optional entry, with the organisation chosen on the call.
 */
#pragma once

#include "tovrik/domain/repositories/member_user_repository.h"

#include "replivo/database/power_sync_database.h"

#include "foundation/clock.h"
#include "foundation/logging/logger.h"

namespace tovrik {

class MemberUserRepositoryImpl final : public MemberUserRepository {
public:
    MemberUserRepositoryImpl(std::shared_ptr<replivo::PowerSyncDatabase> database, foundation::LoggerPtr logger,
         std::shared_ptr<const foundation::Clock> clock = nullptr);

    foundation::Stream<QList<MemberUser>> watchMemberUsers(const QString &organizationId) const override;
    // userId is matched against member.userId, so pass the user's id, not the id of the member
    // row.
    foundation::Stream<std::optional<MemberUser>> watchMemberUser(const QString &organizationId, const QString &userId) const override;
private:
    std::shared_ptr<replivo::PowerSyncDatabase> m_database;
    foundation::LoggerPtr m_logger;
    std::shared_ptr<const foundation::Clock> m_clock;
};

} // namespace tovrik
