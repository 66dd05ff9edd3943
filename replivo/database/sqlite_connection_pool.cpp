#include "replivo/database/sqlite_connection_pool.h"

#include "replivo/database/lock_timeout_error.h"

namespace replivo {

SqliteConnectionPool::SqliteConnectionPool(std::shared_ptr<const AbstractPowerSyncOpenFactory> factory,
                                           UpdateListener listener, int maxReaders)
    : m_factory(std::move(factory)), m_listener(std::move(listener)), m_maxReaders(maxReaders)
{
    auto opener = [factory = m_factory] {
        return factory->open(SqliteOpenOptions{true, false, QStringLiteral("sqlite-writer")});
    };
    auto queue = m_writerQueue;
    m_writer = std::make_unique<ConnectionWorker>(
        QStringLiteral("sqlite-writer"), 0, opener, m_writerQueue,
        [this](SqliteConnection &connection, ConnectionJob &job) { runWriterJob(connection, job); },
        [queue](std::exception_ptr error) { queue->close(error); });
    m_writer->start();
}

SqliteConnectionPool::~SqliteConnectionPool()
{
    close();
}

void SqliteConnectionPool::close()
{
    m_writerQueue->close();
    m_readerQueue->close();
    // The write running now (the writer's, or that of another connection of the file) commits;
    // every later one fails.
    m_writeGate->close();
    m_writer->wait();
    std::vector<ConnectionWorker *> readers;
    {
        QMutexLocker lock(&m_readersMutex);
        for (const auto &reader : m_readers)
            readers.push_back(reader.get());
    }
    // No reader starts once the queue is closed: startReaderIfNeeded() finds no waiting job.
    for (ConnectionWorker *reader : readers)
        reader->wait();
}

void SqliteConnectionPool::runWriterJob(SqliteConnection &connection, ConnectionJob &job)
{
    std::unique_lock<WriteGate> lock(*m_writeGate, std::defer_lock);
    std::exception_ptr refused;
    try {
        if (m_damage->isDamaged())
            throw DatabaseDamagedError(m_damage->cause());
        if (job.lockDeadline.isForever())
            lock.lock();
        else if (!lock.try_lock_for(job.lockDeadline.remainingTimeAsDuration()))
            refused = std::make_exception_ptr(LockTimeoutError(QStringLiteral("Timed out waiting for the write lock")));
    } catch (...) {
        refused = std::current_exception(); // damaged, or closed
    }
    if (refused) {
        m_writerQueue->jobDone();
        job.settle(refused);
        return;
    }
    const std::exception_ptr error = job.runWith(connection);
    lock.unlock();
    noteDamage(error);
    m_writerQueue->jobDone();
    if (connection.isAutocommit()) {
        const QSet<QString> tables = connection.takeCommittedTables();
        if (!tables.isEmpty() && m_listener)
            m_listener(tables);
    }
    job.settle(error);
}

void SqliteConnectionPool::noteDamage(const std::exception_ptr &error)
{
    // The other connections of the file (the sync worker's) write under the same gate.
    if (m_damage->note(error))
        m_writeGate->close();
}

void SqliteConnectionPool::submitWrite(ConnectionJob job)
{
    m_writerQueue->push(std::move(job));
}

void SqliteConnectionPool::submitRead(ConnectionJob job)
{
    m_readerQueue->push(std::move(job));
    startReaderIfNeeded();
}

void SqliteConnectionPool::startReaderIfNeeded()
{
    QMutexLocker lock(&m_readersMutex);
    const int open = int(m_openReaderIds.size());
    if (open + m_startingReaders >= m_maxReaders)
        return;
    // A reader that is open and not running a job takes the waiting read soon.
    const int available = open - m_readerQueue->busyWorkers() + m_startingReaders;
    if (available >= m_readerQueue->waitingJobs())
        return;
    const int id = int(m_readers.size()) + 1;
    const QString name = QStringLiteral("sqlite-%1").arg(id);
    auto factory = m_factory;
    auto opener = [this, factory, name, id] {
        auto connection = factory->open(SqliteOpenOptions{false, true, name});
        readerOpened(id, {});
        return connection;
    };
    auto queue = m_readerQueue;
    auto worker = std::make_unique<ConnectionWorker>(
        name, id, opener, m_readerQueue,
        [this, queue](SqliteConnection &connection, ConnectionJob &job) {
            const std::exception_ptr error = job.runWith(connection);
            noteDamage(error);
            // Free before the reader's caller hears of it, so that its next read finds the reader.
            queue->jobDone();
            job.settle(error);
        },
        [this, id](std::exception_ptr error) { readerOpened(id, error); });
    ++m_startingReaders;
    ConnectionWorker *started = worker.get();
    m_readers.push_back(std::move(worker));
    started->start();
}

void SqliteConnectionPool::readerOpened(int id, std::exception_ptr error)
{
    QMutexLocker lock(&m_readersMutex);
    --m_startingReaders;
    if (!error) {
        m_openReaderIds.push_back(id);
        return;
    }
    // Reads waiting for a reader that could not open would wait for ever when no other reader
    // can take them: they fail with the error of opening.
    if (m_openReaderIds.empty() && m_startingReaders == 0) {
        lock.unlock();
        m_readerQueue->failShared(error);
    }
}

int SqliteConnectionPool::openReaders() const
{
    QMutexLocker lock(&m_readersMutex);
    return int(m_openReaderIds.size());
}

namespace {

// Re-reads the schema on one connection after the other: each job, when settled, starts the next.
struct RefreshChain : std::enable_shared_from_this<RefreshChain> {
    std::vector<int> readers;
    std::shared_ptr<JobQueue> readerQueue;
    std::function<void(std::exception_ptr)> done;

    static void refresh(SqliteConnection &connection)
    {
        connection.execute(QStringLiteral("PRAGMA table_info('sqlite_master')"));
    }

    void step(size_t index, std::exception_ptr error)
    {
        if (error || index == readers.size()) {
            done(error);
            return;
        }
        auto self = shared_from_this();
        readerQueue->pushTo(readers[index], ConnectionJob{refresh, [self, index](std::exception_ptr e) { self->step(index + 1, e); }});
    }
};

} // namespace

void SqliteConnectionPool::refreshSchema(std::function<void(std::exception_ptr)> done)
{
    auto chain = std::make_shared<RefreshChain>();
    {
        QMutexLocker lock(&m_readersMutex);
        chain->readers = m_openReaderIds;
    }
    chain->readerQueue = m_readerQueue;
    chain->done = std::move(done);
    submitWrite(ConnectionJob{RefreshChain::refresh, [chain](std::exception_ptr e) { chain->step(0, e); }});
}

} // namespace replivo
