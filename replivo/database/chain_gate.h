#pragma once

#include <QMutex>
#include <QWaitCondition>

#include <chrono>
#include <memory>

class QThread;

namespace replivo {

// Holds back the settling of a job's future until the thread that asked for it has chained its
// continuations onto it. The toolkit's futures run a continuation twice when it is chained on one
// thread while another thread is finishing the future (the second run meets an emptied promise
// and crashes), so a future must not finish while its asker is still chaining.
//
// The asker is done chaining once it is back in its event loop, or, on a connection worker, once
// the job it was running has ended. A thread that waits for the answer without running its event
// loop lets the gate open after `patience`.
class ChainGate {
public:
    static constexpr std::chrono::milliseconds patience{20};

    // A gate for a future made now on the calling thread; none on a thread that neither runs an
    // event loop nor is a connection worker.
    static std::shared_ptr<ChainGate> forCallingThread();
    // On a connection worker: opens the gates of the futures made during its job.
    static void openWorkerGates();

    void open();
    // Returns once the gate is open or its patience is spent; at once on the asking thread.
    void waitUntilOpen();

private:
    explicit ChainGate(QThread *asker) : m_asker(asker) {}

    QThread *const m_asker;
    QMutex m_mutex;
    QWaitCondition m_opened;
    bool m_open = false;
};

} // namespace replivo
