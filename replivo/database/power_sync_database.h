#pragma once

#include "replivo/database/active_database_group.h"
#include "replivo/database/connection_job.h"
#include "replivo/database/crud_transaction_stream.h"
#include "replivo/database/damage_watch.h"
#include "replivo/database/isolate_connection_factory.h"
#include "replivo/database/power_sync_update_notification.h"
#include "replivo/database/row.h"
#include "replivo/database/schema.h"
#include "replivo/database/sqlite_connection.h"
#include "replivo/database/state_error.h"
#include "replivo/database/update_notification.h"
#include "replivo/sync/power_sync_backend_connector.h"
#include "replivo/sync/sync_options.h"
#include "replivo/sync/sync_status.h"

#include "foundation/logging/logger.h"
#include "foundation/stream.h"

#include <QFuture>
#include <QSet>
#include <QString>
#include <QVariantList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace replivo {

class ConnectionManager;

// The sync client's database: one SQLite file with the sync extension, one write connection and
// up to five read connections each on a worker thread of its own. Every operation waits until the
// database has initialised (opened, checked the extension, applied the schema, read the stored
// sync status) and fails with the initialisation's failure when that failed. Actions given to the
// locks run on the connection's worker thread; results come back as futures.
class PowerSyncDatabase {
public:
    using ConnectionAction = std::function<void(SqliteConnection &)>;

    virtual ~PowerSyncDatabase() = default;

    // Finishes once initialisation has finished, successfully or with its failure.
    virtual QFuture<void> isInitialized() const = 0;
    // Always false: the database is never closed while the process runs.
    bool closed() const { return false; }
    // At the end of the process, while the event loops still run (on QCoreApplication::aboutToQuit):
    // ends the sync workers (their stream is cut, each is waited for within a bound), lets the
    // running jobs finish, fails the waiting ones and closes the connections, so that no database
    // thread runs on while the program's data is torn down. Nothing uses the database afterwards.
    virtual void closeAtExit() {}
    // What the connections learnt of damage to the file (none for a database without a file).
    virtual std::shared_ptr<DamageWatch> damageWatch() const { return nullptr; }

    // The schema last accepted by updateSchema.
    virtual Schema schema() const = 0;
    // Validates `schema` at once (AssertionError), then under the group's connection mutex refuses
    // while a sync connection is active (StateError "Cannot update schema while connected") and
    // hands the schema to the extension under the write lock. On any failure the previous schema
    // stays in force.
    virtual QFuture<void> updateSchema(const Schema &schema) = 0;
    // Makes the write connection, then every open read connection, re-read the database schema.
    virtual QFuture<void> refreshSchema() = 0;

    // `action(connection)` with a read or the write connection, answering its result. Waiting for
    // the write lock has no time-out unless `lockTimeout` is given (LockTimeoutError).
    template <typename F>
    auto read(F action, const QString &debugContext = {})
    {
        auto [job, future] = ConnectionJob::make(std::move(action));
        submitRead(std::move(job), debugContext);
        return future;
    }
    template <typename F>
    auto write(F action, const QString &debugContext = {}, std::optional<std::chrono::milliseconds> lockTimeout = std::nullopt)
    {
        auto [job, future] = ConnectionJob::make(std::move(action));
        submitWrite(std::move(job), debugContext, lockTimeout);
        return future;
    }
    QFuture<void> readLock(ConnectionAction action, const QString &debugContext = {}) { return read(std::move(action), debugContext); }
    QFuture<void> writeLock(ConnectionAction action, const QString &debugContext = {},
                            std::optional<std::chrono::milliseconds> lockTimeout = std::nullopt)
    {
        return write(std::move(action), debugContext, lockTimeout);
    }

    // The lock primitives: run the job once the database has initialised, or settle it with the
    // failure of initialisation.
    virtual void submitRead(ConnectionJob job, const QString &debugContext = {}) = 0;
    virtual void submitWrite(ConnectionJob job, const QString &debugContext = {},
                             std::optional<std::chrono::milliseconds> lockTimeout = std::nullopt) = 0;

    // One statement under the write lock; answers its rows.
    QFuture<ResultSet> execute(const QString &sql, const QVariantList &parameters = {});
    // One read statement under a read lock: every row, the single row (StateError "No element"
    // when there is none), the first row or nothing.
    QFuture<ResultSet> getAll(const QString &sql, const QVariantList &parameters = {});
    QFuture<Row> get(const QString &sql, const QVariantList &parameters = {});
    QFuture<std::optional<Row>> getOptional(const QString &sql, const QVariantList &parameters = {});

    // `action` inside one transaction of the write connection: committed when it returns, rolled
    // back when it throws (the failure is passed on).
    template <typename F>
    auto writeTransaction(F action)
    {
        using T = std::invoke_result_t<F, SqliteConnection &>;
        return write([action](SqliteConnection &connection) -> T {
            connection.executeScript(QStringLiteral("BEGIN IMMEDIATE"));
            try {
                if constexpr (std::is_void_v<T>) {
                    action(connection);
                    connection.executeScript(QStringLiteral("COMMIT"));
                } else {
                    T result = action(connection);
                    connection.executeScript(QStringLiteral("COMMIT"));
                    return result;
                }
            } catch (...) {
                if (!connection.isAutocommit()) {
                    try {
                        connection.executeScript(QStringLiteral("ROLLBACK"));
                    } catch (...) {
                    }
                }
                throw;
            }
        });
    }

    // One notification per committed write that touched at least one user-facing table, named
    // without the storage prefixes ("ps_data__items" and "ps_data_local__local_items" become
    // "items" and "local_items"; the extension's own tables are left out).
    virtual foundation::Stream<PowerSyncUpdateNotification> updates() const = 0;
    // Notifications of committed writes by raw table name, restricted to `tables`: one empty
    // notification as soon as a listener subscribes, then at most one per `throttleMs`, merging
    // the changes of that interval. The upload side listens to {"ps_crud"}.
    virtual foundation::Stream<UpdateNotification> onChange(const QSet<QString> &tables, int throttleMs = 10) const = 0;

    // The queued local transactions, oldest first; the first of them, or nothing.
    virtual CrudTransactionStream getCrudTransactions() = 0;
    QFuture<std::optional<CrudTransaction>> getNextCrudTransaction() { return getCrudTransactions().next(); }

    // The sync side.
    virtual SyncStatus currentStatus() const = 0;
    bool connected() const { return currentStatus().connected; }
    virtual void setStatus(const SyncStatus &status) = 0;
    virtual foundation::Stream<SyncStatus> statusStream() const = 0;
    // Once initialised: ends the running sync connection and starts a sync worker that keeps this
    // database in step with the sync service, with `connector` for credentials and uploads and
    // `options` (by default a retry delay of 5 s). Completes once the worker has started.
    virtual QFuture<void> connect(PowerSyncBackendConnectorPtr connector, std::optional<SyncOptions> options = std::nullopt) = 0;
    virtual QFuture<void> disconnect() = 0;
    // Disconnects, empties the data the sync client manages and the local-only data in one write
    // transaction ("select powersync_clear(?)" with 1) and publishes a status without sync history.
    // `beforeClear`, when given, runs first inside that same transaction (deletes through the views
    // queue uploads that the clear then drops, so neither can happen without the other); a failure
    // of either rolls both back and fails the future.
    virtual QFuture<void> disconnectAndClear(ConnectionAction beforeClear = {}) = 0;

    virtual const QString &path() const = 0;
    virtual foundation::LoggerPtr logger() const = 0;
    // Valid once initialisation has begun (at construction).
    virtual std::shared_ptr<ActiveDatabaseGroup> group() const = 0;
    virtual ConnectionManager &connectionManager() = 0;
    virtual IsolateConnectionFactory isolateConnectionFactory() const = 0;

};

} // namespace replivo
