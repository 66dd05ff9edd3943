#pragma once

#include <QFuture>
#include <QMutex>
#include <QWaitCondition>

#include <chrono>
#include <memory>
#include <type_traits>

class QThread;

namespace replivo {

// Holds back the settling of a job's future until the thread that asked for it has chained its
// continuations onto it. The toolkit's futures run a continuation twice when it is chained on one
// thread while another thread is finishing the future (the second run meets an emptied promise
// and crashes), so a future must not finish while its asker is still chaining.
//
// The asker is done chaining once it is back in its event loop, once the connection job it was
// running has ended, or once it says so before it blocks on an answer (openCallingThreadGates).
// A thread that blocks without saying so gets its answer after `patience`.
class ChainGate {
public:
    static constexpr std::chrono::milliseconds patience{20};

    // A gate for a future made now on the calling thread; none on a thread that neither runs an
    // event loop nor is a connection worker.
    static std::shared_ptr<ChainGate> forCallingThread();
    // Opens the gates of the futures the calling thread has made: it has chained all it will.
    static void openCallingThreadGates();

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

// Waits for `answer` on a thread that made it and chains nothing more onto it.
template <typename T>
T awaitAnswer(QFuture<T> answer)
{
    ChainGate::openCallingThreadGates();
    if constexpr (std::is_void_v<T>)
        answer.waitForFinished();
    else
        return answer.result();
}

} // namespace replivo
