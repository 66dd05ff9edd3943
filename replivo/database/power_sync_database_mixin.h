#pragma once

#include "replivo/database/power_sync_database.h"
#include "replivo/sync/connection_manager.h"

#include "foundation/stream_controller.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QObject>
#include <QPromise>

#include <memory>

namespace replivo {

// The behaviour of the database over a connection pool that a subclass provides: initialisation,
// schema update and refresh, change notifications, the upload queue readers and the sync side.
// The subclass calls baseInit() once its pool exists.
class PowerSyncDatabaseMixin : public PowerSyncDatabase {
public:
    ~PowerSyncDatabaseMixin() override;

    QFuture<void> isInitialized() const override { return m_initialized.future(); }
    Schema schema() const override;
    QFuture<void> updateSchema(const Schema &schema) override;
    QFuture<void> refreshSchema() override;
    QFuture<void> readLock(ConnectionAction action, const QString &debugContext = {}) override;
    QFuture<void> writeLock(ConnectionAction action, const QString &debugContext = {},
                            std::optional<std::chrono::milliseconds> lockTimeout = std::nullopt) override;

    foundation::Stream<PowerSyncUpdateNotification> updates() const override;
    foundation::Stream<UpdateNotification> onChange(const QSet<QString> &tables, int throttleMs = 10) const override;

    CrudTransactionStream getCrudTransactions() override;

    SyncStatus currentStatus() const override;
    void setStatus(const SyncStatus &status) override;
    foundation::Stream<SyncStatus> statusStream() const override;
    QFuture<void> disconnect() override;
    QFuture<void> disconnectAndClear() override;

    const QString &path() const override { return m_path; }
    foundation::LoggerPtr logger() const override { return m_logger; }
    std::shared_ptr<ActiveDatabaseGroup> group() const override { return m_group; }
    ConnectionManager &connectionManager() override { return *m_connectionManager; }

protected:
    PowerSyncDatabaseMixin(QString path, Schema schema, foundation::LoggerPtr logger);

    // The initialisation sequence; its outcome settles isInitialized().
    void baseInit();
    // Tells the listeners about tables changed by a committed write (any thread).
    void publishUpdates(const QSet<QString> &rawTables) const;
    // Publishes through a handle that outlives the database safely (for workers).
    std::function<void(const QSet<QString> &)> updatesChannel() const;

    // The pool, without waiting for initialisation.
    virtual QFuture<void> poolInitialized() = 0;
    virtual QFuture<void> poolReadLock(ConnectionAction action) = 0;
    virtual QFuture<void> poolWriteLock(ConnectionAction action, QDeadlineTimer lockDeadline) = 0;
    virtual QFuture<void> poolRefreshSchema() = 0;

private:
    struct UpdateHub;

    QFuture<void> checkVersionAndInit();
    QFuture<void> replaceSchema(const Schema &schema);
    QFuture<void> completeCrud(qint64 lastClientId, std::optional<QString> writeCheckpoint);
    template <typename Work>
    QFuture<void> afterInit(Work work);

    const QString m_path;
    const foundation::LoggerPtr m_logger;
    mutable QMutex m_schemaMutex;
    Schema m_schema;
    mutable QPromise<void> m_initialized;
    std::shared_ptr<ActiveDatabaseGroup> m_group;
    std::unique_ptr<ConnectionManager> m_connectionManager;
    std::shared_ptr<UpdateHub> m_updates;
    // Lives on the thread that built the database; carries the timers of onChange().
    std::unique_ptr<QObject> m_context;
};

} // namespace replivo
