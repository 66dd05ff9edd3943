#pragma once

#include "replivo/database/job_queue.h"
#include "replivo/database/sqlite_connection.h"

#include <QThread>

#include <functional>
#include <memory>

namespace replivo {

// The thread that owns one SQLite connection: it opens the connection, then runs the jobs of its
// queue one after another until the queue closes, and closes the connection.
class ConnectionWorker : public QThread {
public:
    using Opener = std::function<std::unique_ptr<SqliteConnection>()>;
    // Runs one job with the connection (the writer adds its lock and notifications here).
    using Executor = std::function<void(SqliteConnection &, ConnectionJob &)>;
    // Told when opening failed, on the worker's thread, before it ends.
    using OpenFailed = std::function<void(std::exception_ptr)>;

    ConnectionWorker(QString name, int id, Opener opener, std::shared_ptr<JobQueue> queue, Executor executor,
                     OpenFailed openFailed);
    ~ConnectionWorker() override;

    int id() const { return m_id; }
    // True on the thread of any connection worker.
    static bool isWorkerThread();

protected:
    void run() override;

private:
    const int m_id;
    Opener m_opener;
    std::shared_ptr<JobQueue> m_queue;
    Executor m_executor;
    OpenFailed m_openFailed;
};

} // namespace replivo
