/*
 * Runs queued jobs on a thread of its own until the queue gives no more. The connection is a local
 * of run, so it is opened, used and destroyed on that same thread.
 */
#include "replivo/database/connection_worker.h"

#include "replivo/database/chain_gate.h"

namespace replivo {

ConnectionWorker::ConnectionWorker(QString name, int id, Opener opener, std::shared_ptr<JobQueue> queue,
                                   Executor executor, OpenFailed openFailed)
    : m_id(id),
      m_opener(std::move(opener)),
      m_queue(std::move(queue)),
      m_executor(std::move(executor)),
      m_openFailed(std::move(openFailed))
{
    setObjectName(name);
}

ConnectionWorker::~ConnectionWorker()
{
    // Waits here because run uses this class's members, which are destroyed right after this body.
    // The queue must stop giving jobs first, or this blocks forever.
    wait();
}

bool ConnectionWorker::isWorkerThread()
{
    return dynamic_cast<ConnectionWorker *>(QThread::currentThread()) != nullptr;
}

void ConnectionWorker::run()
{
    std::unique_ptr<SqliteConnection> connection;
    try {
        connection = m_opener();
    } catch (...) {
        m_openFailed(std::current_exception());
        return;
    }
    while (auto job = m_queue->pop(m_id)) {
        m_executor(*connection, *job);
        // Whatever the job's continuations asked for is chained by now.
        ChainGate::openCallingThreadGates();
    }
}

} // namespace replivo
