#pragma once

#include "replivo/sync/abort_controller.h"
#include "replivo/sync/power_sync_backend_connector.h"
#include "replivo/sync/sync_event.h"
#include "replivo/sync/sync_options.h"

#include "foundation/stream.h"

#include <QFuture>
#include <QList>

#include <memory>

namespace replivo {

class PowerSyncDatabase;

// The main side of one sync worker. Starts the worker for `database` and completes once it has
// announced itself; if `abort` is already aborted it only sets the disconnected status, fires the
// completion and completes. Until the worker ends it answers the worker's requests with
// `connector` (a pending fetch or upload never holds up later messages), applies its status
// snapshots, logs its records on the database's logger, tells it of every change of the upload
// queue and of every list of subscribed streams. The abort signal of `abort` closes the worker;
// when the worker has ended, for whatever reason, the status becomes disconnected and the
// completion of `abort` fires. Must be called on a thread with an event loop (the main thread):
// everything of the main side runs there. `database` must outlive the worker.
QFuture<void> connectInternal(PowerSyncDatabase &database, std::shared_ptr<AbortController> abort,
                              foundation::Stream<QList<StreamSubscription>> subscriptions, PowerSyncBackendConnectorPtr connector,
                              SyncOptions options);

// Ends every worker of `database` now, waiting here for each (2 s at most; a worker still running
// then is left to the end of the process, with a warning, and must find the database's write gate
// closed already so that it writes nothing more): the worker is told to close and stops
// waiting for answers of the main side, and its main side no longer touches the database. For a
// database that goes away while connected, or at the end of the program while the threads still
// take events.
void terminateSyncWorkers(PowerSyncDatabase &database);

// As terminateSyncWorkers, at the end of the program, once the event loop has stopped: what is
// left of each main side's shutdown after its worker has ended runs here, on the calling (main)
// thread, so that nothing of the connection is left waiting for an event that never comes.
void endSyncWorkersAtExit(PowerSyncDatabase &database);

} // namespace replivo
