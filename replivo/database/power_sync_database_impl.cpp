#include "replivo/database/power_sync_database_impl.h"

#include "replivo/database/connection_worker.h"
#include "replivo/open_factory/power_sync_open_factory.h"
#include "replivo/sync/connect_internal.h"

#include <thread>

namespace replivo {

PowerSyncDatabaseImpl::PowerSyncDatabaseImpl(const QString &path, const Schema &schema, foundation::LoggerPtr logger)
    : PowerSyncDatabaseMixin(path, schema, std::move(logger))
{
    auto factory = std::make_shared<PowerSyncOpenFactory>(path);
    m_pool = std::make_unique<SqliteConnectionPool>(factory, updatesChannel());
    baseInit();
}

std::shared_ptr<PowerSyncDatabaseImpl> PowerSyncDatabaseImpl::open(const QString &path, const Schema &schema,
                                                                   foundation::LoggerPtr logger)
{
    return std::shared_ptr<PowerSyncDatabaseImpl>(new PowerSyncDatabaseImpl(path, schema, std::move(logger)),
                                                  [](PowerSyncDatabaseImpl *database) {
                                                      if (ConnectionWorker::isWorkerThread())
                                                          std::thread([database] { delete database; }).detach();
                                                      else
                                                          delete database;
                                                  });
}

PowerSyncDatabaseImpl::~PowerSyncDatabaseImpl()
{
    // Closing settles every job still waiting, the initialisation's included, on this thread or
    // before the workers end. It closes the write gate first, so a sync worker waiting for it
    // fails at once instead of holding up its own end, and none writes after the close.
    m_pool->close();
    terminateSyncWorkers(*this);
}

void PowerSyncDatabaseImpl::closeAtExit()
{
    // Now, not in the destructor: the last owner may let go only while the application object is
    // torn down, and from then on no thread takes events, so a sync worker could never end (its
    // stream's socket would keep waking its network thread for ever).
    m_pool->close();
    endSyncWorkersAtExit(*this);
}

IsolateConnectionFactory PowerSyncDatabaseImpl::isolateConnectionFactory() const
{
    return IsolateConnectionFactory{m_pool->openFactory(), m_pool->writeGate(), updatesChannel()};
}

} // namespace replivo
