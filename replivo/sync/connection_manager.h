#pragma once

#include "replivo/database/active_database_group.h"
#include "replivo/sync/abort_controller.h"
#include "replivo/sync/power_sync_backend_connector.h"
#include "replivo/sync/sync_event.h"
#include "replivo/sync/sync_options.h"
#include "replivo/sync/sync_status.h"

#include "foundation/logging/logger.h"
#include "foundation/stream.h"
#include "foundation/timers.h"

#include <QFuture>
#include <QList>
#include <QObject>

#include <functional>
#include <memory>

namespace replivo {

// The sync side of one database: the status the application reads, connecting (a sync worker per
// connection) and disconnecting, starting the worker again when it ends by itself, and the refusal
// of schema changes while a connection is active.
class ConnectionManager {
public:
    // Starts one worker for a connection (the database's connectInternal): completes once the
    // worker has announced itself; the controller's completion fires when the worker has ended.
    using ConnectInternal = std::function<QFuture<void>(std::shared_ptr<AbortController>, foundation::Stream<QList<StreamSubscription>>,
                                                        PowerSyncBackendConnectorPtr, SyncOptions)>;

    // The manager's own thread is the one that makes it (it needs an event loop to connect); the
    // retry waits run on `timers`.
    explicit ConnectionManager(std::shared_ptr<ActiveDatabaseGroup> group, ConnectInternal connectInternal = {},
                               foundation::LoggerPtr logger = {}, foundation::TimersPtr timers = foundation::Timers::system());
    ~ConnectionManager();
    ConnectionManager(const ConnectionManager &) = delete;
    ConnectionManager &operator=(const ConnectionManager &) = delete;

    SyncStatus currentStatus() const;
    // Every change of currentStatus from the moment of listening on.
    foundation::Stream<SyncStatus> statusStream() const;

    // Merges `status` into the current one: a given lastSyncedAt wins (and sets hasSynced), an
    // absent one keeps the current time; an absent hasSynced keeps the current flag. Publishes
    // when the result differs.
    void manuallyChangeSyncStatus(const SyncStatus &status);

    // Makes the status the extension stored current, with hasSynced telling whether a complete
    // sync ever finished. `statusJson` is what "SELECT powersync_offline_sync_status() AS r;"
    // answered (the database reads it while it initialises). Throws std::invalid_argument for a
    // status that cannot be decoded.
    void resolveOfflineSyncStatus(const QString &statusJson);

    // Throws StateError "Cannot update schema while connected" while a connection is active.
    void checkNotConnected() const;

    // Under the connection mutex: ends the running connection (waiting until its worker has
    // ended) and starts a worker for `connector`; completes once that worker has announced itself.
    // A worker that later ends without being asked to is started again after the retry delay
    // ("Sync client failed, retrying...", at warning level); a disconnect cuts that wait short.
    // When starting fails, the connection is over before the failure reaches the caller, so
    // neither a disconnect nor a schema update waits for it. Callable from any thread.
    QFuture<void> connect(PowerSyncBackendConnectorPtr connector, SyncOptions options);

    // Under the connection mutex: aborts the running connection and waits until it has ended;
    // then sets a disconnected status that keeps lastSyncedAt.
    QFuture<void> disconnect();

    // The running connection, from connect until a disconnect has aborted it.
    void setActiveAbortController(std::shared_ptr<AbortController> controller);
    std::shared_ptr<AbortController> activeAbortController() const;

private:
    struct Core;
    std::shared_ptr<Core> m_core;
    // Carries the retry timers: they go with the manager.
    std::unique_ptr<QObject> m_timerContext;
};

} // namespace replivo
