/*
 * Declares the read side for organisation members: one watched stream, keyed by the organisation
 * id that the caller passes on the call rather than at construction.
 */
#pragma once

#include "tovrik/domain/repositories/member_repository.h"

#include "replivo/database/power_sync_database.h"

#include "foundation/clock.h"
#include "foundation/logging/logger.h"

namespace tovrik {

class MemberRepositoryImpl final : public MemberRepository {
public:
    MemberRepositoryImpl(std::shared_ptr<replivo::PowerSyncDatabase> database, foundation::LoggerPtr logger,
         std::shared_ptr<const foundation::Clock> clock = nullptr);

    // An organisation with no member rows yields an empty list, not an error.
    foundation::Stream<QList<Member>> watchOrganizationMembers(const QString &organizationId) const override;
private:
    std::shared_ptr<replivo::PowerSyncDatabase> m_database;
    foundation::LoggerPtr m_logger;
    std::shared_ptr<const foundation::Clock> m_clock;
};

} // namespace tovrik
