#include "replivo/database/power_sync_database_impl.h"

#include "replivo/open_factory/power_sync_open_factory.h"

namespace replivo {

PowerSyncDatabaseImpl::PowerSyncDatabaseImpl(const QString &path, const Schema &schema, foundation::LoggerPtr logger)
    : PowerSyncDatabaseMixin(path, schema, std::move(logger))
{
    auto factory = std::make_shared<PowerSyncOpenFactory>(path);
    m_pool = std::make_unique<SqliteConnectionPool>(factory, updatesChannel());
    baseInit();
}

PowerSyncDatabaseImpl::~PowerSyncDatabaseImpl()
{
    // Closing settles every job still waiting, the initialisation's included, on this thread or
    // before the workers end.
    m_pool->close();
}

IsolateConnectionFactory PowerSyncDatabaseImpl::isolateConnectionFactory() const
{
    return IsolateConnectionFactory{m_pool->openFactory(), m_pool->writeMutex(), updatesChannel()};
}

} // namespace replivo
