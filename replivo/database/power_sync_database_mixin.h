#pragma once

#include "replivo/database/power_sync_database.h"
#include "replivo/sync/connection_manager.h"

#include "foundation/stream_controller.h"

#include <QMutex>
#include <QObject>
#include <QPromise>

#include <memory>
#include <vector>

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
    void submitRead(ConnectionJob job, const QString &debugContext = {}) override;
    void submitWrite(ConnectionJob job, const QString &debugContext = {},
                     std::optional<std::chrono::milliseconds> lockTimeout = std::nullopt) override;

    foundation::Stream<PowerSyncUpdateNotification> updates() const override;
    foundation::Stream<UpdateNotification> onChange(const QSet<QString> &tables, int throttleMs = 10) const override;

    CrudTransactionStream getCrudTransactions() override { return CrudTransactionStream(*this); }

    SyncStatus currentStatus() const override;
    void setStatus(const SyncStatus &status) override;
    foundation::Stream<SyncStatus> statusStream() const override;
    QFuture<void> connect(PowerSyncBackendConnectorPtr connector, std::optional<SyncOptions> options = std::nullopt) override;
    QFuture<void> disconnect() override;
    QFuture<void> disconnectAndClear(ConnectionAction beforeClear = {}) override;

    const QString &path() const override { return m_path; }
    foundation::LoggerPtr logger() const override { return m_logger; }
    std::shared_ptr<ActiveDatabaseGroup> group() const override { return m_group; }
    ConnectionManager &connectionManager() override { return *m_connectionManager; }

protected:
    PowerSyncDatabaseMixin(QString path, Schema schema, foundation::LoggerPtr logger);

    // The initialisation sequence (group, connection manager, version check, "SELECT
    // powersync_init()", the schema, the stored sync status); its outcome settles isInitialized().
    void baseInit();

    // Publishes through a handle that is safe to keep beyond the database (for workers).
    std::function<void(const QSet<QString> &)> updatesChannel() const;

    // The pool, without waiting for initialisation.
    virtual void poolSubmitRead(ConnectionJob job) = 0;
    virtual void poolSubmitWrite(ConnectionJob job) = 0;
    virtual void poolRefreshSchema(std::function<void(std::exception_ptr)> done) = 0;

private:
    struct UpdateHub;
    using Continuation = std::function<void(std::exception_ptr)>;

    // Runs `next` once initialisation has finished, with its failure or nothing.
    void whenInitialized(Continuation next);
    void finishInit(std::exception_ptr error);
    void applyInitialSchema();
    void readStoredSyncStatus();
    // Under the connection mutex: refuses while connected, then hands `schema` to the extension
    // and makes it current; `done` hears the outcome.
    void replaceSchema(const Schema &schema, Continuation done);

    const QString m_path;
    const foundation::LoggerPtr m_logger;
    mutable QMutex m_schemaMutex;
    Schema m_schema;

    mutable QPromise<void> m_initialized;
    QMutex m_initMutex;
    bool m_initFinished = false;
    std::exception_ptr m_initError;
    std::vector<Continuation> m_waitingForInit;

    std::shared_ptr<ActiveDatabaseGroup> m_group;
    std::unique_ptr<ConnectionManager> m_connectionManager;
    std::shared_ptr<UpdateHub> m_updates;
    // Lives on the thread that built the database; carries the timers of onChange().
    std::unique_ptr<QObject> m_context;
};

} // namespace replivo
