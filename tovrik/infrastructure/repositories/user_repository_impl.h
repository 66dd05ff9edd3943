/*
 * Declares the database-backed reads of users: a single lookup by ids and a live stream for one
 * id.
 */
#pragma once

#include "tovrik/domain/repositories/user_repository.h"

#include "replivo/database/power_sync_database.h"

#include "foundation/clock.h"
#include "foundation/logging/logger.h"

namespace tovrik {

class UserRepositoryImpl final : public UserRepository {
public:
    UserRepositoryImpl(std::shared_ptr<replivo::PowerSyncDatabase> database, foundation::LoggerPtr logger,
         std::shared_ptr<const foundation::Clock> clock = nullptr);

    QFuture<QList<User>> getUsersByIds(const QStringList &ids) const override;
    foundation::Stream<std::optional<User>> watchUserById(const QString &id) const override;
private:
    // Shared ownership lets the callbacks of a running read or an open stream keep the database
    // after this repository is gone.
    std::shared_ptr<replivo::PowerSyncDatabase> m_database;
    foundation::LoggerPtr m_logger;
    std::shared_ptr<const foundation::Clock> m_clock;
};

} // namespace tovrik
