#include "replivo/database/chain_gate.h"

#include "replivo/database/connection_worker.h"

#include <QAbstractEventDispatcher>
#include <QDeadlineTimer>
#include <QThread>

#include <vector>

namespace replivo {

namespace {

// The gates of the futures this thread has made since it last opened them.
thread_local std::vector<std::shared_ptr<ChainGate>> callingThreadGates;

} // namespace

std::shared_ptr<ChainGate> ChainGate::forCallingThread()
{
    QThread *thread = QThread::currentThread();
    const bool worker = ConnectionWorker::isWorkerThread();
    QAbstractEventDispatcher *dispatcher = worker ? nullptr : QAbstractEventDispatcher::instance(thread);
    if (!worker && !dispatcher)
        return nullptr;
    std::shared_ptr<ChainGate> gate(new ChainGate(thread));
    // A worker opens its gates after each job; a thread with a loop, once the loop runs again.
    if (dispatcher && callingThreadGates.empty())
        QMetaObject::invokeMethod(dispatcher, &ChainGate::openCallingThreadGates, Qt::QueuedConnection);
    callingThreadGates.push_back(gate);
    return gate;
}

void ChainGate::openCallingThreadGates()
{
    for (const auto &gate : std::exchange(callingThreadGates, {}))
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
