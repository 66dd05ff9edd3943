#pragma once

#include "tovrik/infrastructure/database/powersync/init_power_sync.h"
#include "tovrik/infrastructure/database/powersync/tovrik_connector.h"

#include "replivo/database/power_sync_database.h"
#include "replivo/sync/sync_status.h"

#include <QFuture>

#include <functional>
#include <memory>

namespace tovrik {

// The sync client as signing in and out drives it: its status, disconnecting, and connecting the
// database with the application's connector.
class SyncConnection {
public:
    virtual ~SyncConnection() = default;
    virtual replivo::SyncStatus currentStatus() const = 0;
    virtual QFuture<void> disconnect() = 0;
    virtual QFuture<void> connect(const TovrikConnectorPtr &connector) = 0;
};

using SyncConnectionPtr = std::shared_ptr<SyncConnection>;

// Connects `database` with `connector` (the sync worker's connect).
using SyncConnect = std::function<QFuture<void>(const PowerSyncDatabasePtr &database, const TovrikConnectorPtr &connector)>;

// The database's own sync side: its status and disconnect, and `connect` for connecting.
class DatabaseSyncConnection final : public SyncConnection {
public:
    DatabaseSyncConnection(PowerSyncDatabasePtr database, SyncConnect connect)
        : m_database(std::move(database)), m_connect(std::move(connect))
    {
    }

    replivo::SyncStatus currentStatus() const override { return m_database->currentStatus(); }
    QFuture<void> disconnect() override { return m_database->disconnect(); }
    QFuture<void> connect(const TovrikConnectorPtr &connector) override { return m_connect(m_database, connector); }

private:
    PowerSyncDatabasePtr m_database;
    SyncConnect m_connect;
};

} // namespace tovrik
