#pragma once

#include "replivo/database/async_mutex.h"
#include "replivo/database/isolate_connection_factory.h"
#include "replivo/sync/message_port.h"
#include "replivo/sync/sync_options.h"

#include <QThread>

#include <memory>

namespace replivo {

// What the sync worker is started with. The mutexes are the database group's, shared with every
// worker of the same file; the database reference opens the worker's own connection.
struct PowerSyncDatabaseIsolateArgs {
    SendPort mainPort;
    IsolateConnectionFactory database;
    SyncOptions options;
    std::shared_ptr<AsyncMutex> crudMutex;
    std::shared_ptr<AsyncMutex> syncMutex;
    // The database schema as JSON, handed to the sync extension at each start.
    QString schema;
};

// The sync worker's thread: named "Sync " and the database file path, with its own event loop.
// It runs the worker body until the body's shutdown ends it. A failure that escapes the body is
// sent to `errors` (an IsolateReply failure); `exit` hears one message (true) once the thread
// has ended.
class SyncWorkerThread final : public QThread {
public:
    SyncWorkerThread(const QString &databasePath, PowerSyncDatabaseIsolateArgs args, SendPort errors, SendPort exit);
    ~SyncWorkerThread() override;

    // Sends "close" to the worker, also before it has announced itself (it then closes as soon as
    // it starts). With `abandonRequests` the worker stops waiting for the main side at once: its
    // requests fail with IsolateTerminatedError (for a main side that is going away).
    void requestClose(bool abandonRequests);

    struct Control;

protected:
    void run() override;

private:
    PowerSyncDatabaseIsolateArgs m_args;
    SendPort m_errors;
    SendPort m_exit;
    std::shared_ptr<Control> m_control;
};

} // namespace replivo
