#pragma once

#include "replivo/database/active_database_group.h"
#include "replivo/sync/abort_controller.h"
#include "replivo/sync/sync_status.h"

#include "foundation/stream_controller.h"

#include <QFuture>
#include <QRecursiveMutex>

#include <memory>

namespace replivo {

// The sync side of one database: the status the application reads, the running connection's abort
// controller, disconnecting, and the refusal of schema changes while connected. Starting the sync
// worker (connect) belongs to the synchronisation layer, which registers the running connection
// through setActiveAbortController().
class ConnectionManager {
public:
    explicit ConnectionManager(std::shared_ptr<ActiveDatabaseGroup> group);

    SyncStatus currentStatus() const;
    // Every change of currentStatus from the moment of listening on.
    foundation::Stream<SyncStatus> statusStream() const { return m_statusBroadcast.stream(); }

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

    // Under the connection mutex: aborts the running connection and waits until it has ended;
    // then sets a disconnected status that keeps lastSyncedAt.
    QFuture<void> disconnect();

    // The running connection, from connect until a disconnect has aborted it.
    void setActiveAbortController(std::shared_ptr<AbortController> controller);
    std::shared_ptr<AbortController> activeAbortController() const;

private:
    QFuture<void> abortCurrentSync();

    std::shared_ptr<ActiveDatabaseGroup> m_group;
    foundation::StreamController<SyncStatus> m_statusBroadcast;
    // Recursive: a listener served synchronously while a status is published may read it.
    mutable QRecursiveMutex m_mutex;
    SyncStatus m_currentStatus;
    std::shared_ptr<AbortController> m_activeAbortController;
};

} // namespace replivo
