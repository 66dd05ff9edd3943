/*
 * Declares the organisation reads: two one-shot futures and two watched streams over the same
 * database.
 */
#pragma once

#include "tovrik/domain/repositories/organization_repository.h"

#include "replivo/database/power_sync_database.h"

#include "foundation/clock.h"
#include "foundation/logging/logger.h"

namespace tovrik {

class OrganizationRepositoryImpl final : public OrganizationRepository {
public:
    OrganizationRepositoryImpl(std::shared_ptr<replivo::PowerSyncDatabase> database, foundation::LoggerPtr logger,
         std::shared_ptr<const foundation::Clock> clock = nullptr);

    // The organisation-scoped base awaits this check before its validated writes; false becomes an
    // OrganizationNotFoundError there, and a failure becomes a database error.
    QFuture<bool> exists(const QString &organizationId) const override;
    foundation::Stream<QList<Organization>> watchOrganizations() const override;
    foundation::Stream<std::optional<Organization>> watchOrganizationById(const QString &organizationId) const override;
    QFuture<StoredTemplateRows> storedTemplateRows(const QString &organizationId) const override;
private:
    std::shared_ptr<replivo::PowerSyncDatabase> m_database;
    foundation::LoggerPtr m_logger;
    // Filled with the system clock when the constructor gets null, so methods use it without a
    // check.
    std::shared_ptr<const foundation::Clock> m_clock;
};

} // namespace tovrik
