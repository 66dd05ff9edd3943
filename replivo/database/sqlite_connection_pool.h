#pragma once

#include "replivo/database/connection_worker.h"
#include "replivo/database/damage_watch.h"
#include "replivo/database/job_queue.h"
#include "replivo/database/write_gate.h"
#include "replivo/open_factory/abstract_power_sync_open_factory.h"

#include <QDeadlineTimer>
#include <QFuture>
#include <QMutex>
#include <QSet>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace replivo {

// One write connection and up to `maxReaders` read-only connections to one database file, each
// run by a worker thread of its own ("sqlite-writer", "sqlite-1", "sqlite-2", ... in the order
// opened). The writer opens at once; a reader opens when a read finds no reader free. A writer
// that cannot open fails every write with the error of opening.
//
// Every job of the writer runs under the write gate, which further connections to the same file
// (the sync worker's) take too. After a writer job that leaves no transaction open, the tables
// its committed transactions changed go to the update listener, on the writer's thread, before
// the job is settled.
//
// A failure of any job that tells of a damaged file marks the damage watch; from then on the write
// gate is closed and every write fails with DatabaseDamagedError, so that nothing more is written
// into the damaged file. Reads go on: what can still be read can still be saved.
class SqliteConnectionPool {
public:
    using UpdateListener = std::function<void(const QSet<QString> &rawTables)>;

    SqliteConnectionPool(std::shared_ptr<const AbstractPowerSyncOpenFactory> factory, UpdateListener listener,
                         int maxReaders = 5);
    // Closes the pool.
    ~SqliteConnectionPool();

    // Fails the jobs still waiting and every later one with "The database is closed", lets the
    // running jobs finish (the write running on any connection of the file commits) and closes
    // every connection; the write gate is closed from then on, so no further connection writes.
    // Repeating it does nothing.
    void close();

    // Runs the job on the write connection; waiting for the write gate ends at the job's
    // deadline with a LockTimeoutError.
    void submitWrite(ConnectionJob job);
    void submitRead(ConnectionJob job);

    template <typename F>
    auto writeLock(F action, QDeadlineTimer lockDeadline = QDeadlineTimer(QDeadlineTimer::Forever))
    {
        auto [job, future] = ConnectionJob::make(std::move(action));
        job.lockDeadline = lockDeadline;
        submitWrite(std::move(job));
        return future;
    }
    template <typename F>
    auto readLock(F action)
    {
        auto [job, future] = ConnectionJob::make(std::move(action));
        submitRead(std::move(job));
        return future;
    }

    // Has the write connection, then every read connection open now, re-read the schema; `done`
    // hears the first failure or nothing.
    void refreshSchema(std::function<void(std::exception_ptr)> done);

    std::shared_ptr<WriteGate> writeGate() const { return m_writeGate; }
    std::shared_ptr<DamageWatch> damageWatch() const { return m_damage; }
    std::shared_ptr<const AbstractPowerSyncOpenFactory> openFactory() const { return m_factory; }
    int openReaders() const;

private:
    void runWriterJob(SqliteConnection &connection, ConnectionJob &job);
    void startReaderIfNeeded();
    void readerOpened(int id, std::exception_ptr error);
    // Marks the damage `error` tells of; the caller holds no write lock.
    void noteDamage(const std::exception_ptr &error);

    std::shared_ptr<const AbstractPowerSyncOpenFactory> m_factory;
    UpdateListener m_listener;
    const int m_maxReaders;
    std::shared_ptr<WriteGate> m_writeGate = std::make_shared<WriteGate>();
    std::shared_ptr<DamageWatch> m_damage = std::make_shared<DamageWatch>();
    std::shared_ptr<JobQueue> m_writerQueue = std::make_shared<JobQueue>();
    std::shared_ptr<JobQueue> m_readerQueue = std::make_shared<JobQueue>();
    std::unique_ptr<ConnectionWorker> m_writer;

    mutable QMutex m_readersMutex;
    std::vector<std::unique_ptr<ConnectionWorker>> m_readers; // every reader started, open or failed
    std::vector<int> m_openReaderIds;
    int m_startingReaders = 0;
};

} // namespace replivo
