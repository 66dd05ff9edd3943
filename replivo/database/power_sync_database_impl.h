#pragma once

#include "replivo/database/power_sync_database_mixin.h"
#include "replivo/database/sqlite_connection_pool.h"

namespace replivo {

// The database over native SQLite connections. Building it opens the write connection and starts
// the initialisation; callers wait for isInitialized(). Meant to exist once per file and process:
// a second object on the same path works but logs a warning.
class PowerSyncDatabaseImpl : public PowerSyncDatabaseMixin {
public:
    PowerSyncDatabaseImpl(const QString &path, const Schema &schema, foundation::LoggerPtr logger);
    // The shared form every long-lived owner should use. Its last owner may let go on one of the
    // database's own threads (a query's continuation holding it), and closing waits for those
    // threads, which cannot wait for themselves: the closing then moves to a thread of its own.
    static std::shared_ptr<PowerSyncDatabaseImpl> open(const QString &path, const Schema &schema, foundation::LoggerPtr logger);
    // Closes the connections (the application never does; tests do).
    ~PowerSyncDatabaseImpl() override;

    IsolateConnectionFactory isolateConnectionFactory() const override;
    void closeAtExit() override;
    std::shared_ptr<DamageWatch> damageWatch() const override { return m_pool->damageWatch(); }

protected:
    void poolSubmitRead(ConnectionJob job) override { m_pool->submitRead(std::move(job)); }
    void poolSubmitWrite(ConnectionJob job) override { m_pool->submitWrite(std::move(job)); }
    void poolRefreshSchema(std::function<void(std::exception_ptr)> done) override { m_pool->refreshSchema(std::move(done)); }

private:
    std::unique_ptr<SqliteConnectionPool> m_pool;
};

} // namespace replivo
