#include "replivo/database/chain_gate.h"

#include "replivo/database/connection_worker.h"

#include <QAbstractEventDispatcher>
#include <QDeadlineTimer>
#include <QThread>

#include <vector>

namespace replivo {

namespace {

// The gates made during the current job of this connection worker.
thread_local std::vector<std::shared_ptr<ChainGate>> workerGates;

} // namespace

std::shared_ptr<ChainGate> ChainGate::forCallingThread()
{
    QThread *thread = QThread::currentThread();
    if (ConnectionWorker::isWorkerThread()) {
        std::shared_ptr<ChainGate> gate(new ChainGate(thread));
        workerGates.push_back(gate);
        return gate;
    }
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(thread);
    if (!dispatcher)
        return nullptr;
    std::shared_ptr<ChainGate> gate(new ChainGate(thread));
    QMetaObject::invokeMethod(dispatcher, [gate] { gate->open(); }, Qt::QueuedConnection);
    return gate;
}

void ChainGate::openWorkerGates()
{
    for (const auto &gate : std::exchange(workerGates, {}))
        gate->open();
}

void ChainGate::open()
{
    QMutexLocker lock(&m_mutex);
    m_open = true;
    m_opened.wakeAll();
}

void ChainGate::waitUntilOpen()
{
    if (QThread::currentThread() == m_asker)
        return;
    const QDeadlineTimer deadline(patience);
    QMutexLocker lock(&m_mutex);
    while (!m_open && !deadline.hasExpired())
        m_opened.wait(&m_mutex, deadline);
}

} // namespace replivo
