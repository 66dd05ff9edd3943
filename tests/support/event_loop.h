#pragma once

#include "support/qt_printers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFuture>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace testsupport {

// What one step over a large fixture (thousands of rows written or read at once) may take on a
// busy machine, against the default waits below for everyday steps. The sanitizers make
// everything several times slower, so under them every default wait is as many times longer.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kLargeFixtureTimeoutMs = 600000;
constexpr int kSlowdown = 6;
#else
constexpr int kLargeFixtureTimeoutMs = 120000;
constexpr int kSlowdown = 1;
#endif

// Processes queued events until `done` holds or the deadline passes; answers whether it held.
inline bool processEventsUntil(const std::function<bool()> &done, int timeoutMs = 5000 * kSlowdown)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!done())
            QThread::yieldCurrentThread();
    }
    return true;
}

// Thrown by await when its time runs out, after the failure was reported: the test stops there
// instead of blocking on a future that may never finish.
struct AwaitTimedOut : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Keeps the event loop turning until `future` finishes; a future still running after `timeoutMs`
// fails the test with a message and throws AwaitTimedOut.
template <typename T>
void awaitFinished(const QFuture<T> &future, int timeoutMs)
{
    if (processEventsUntil([&] { return future.isFinished(); }, timeoutMs))
        return;
    ADD_FAILURE() << "await: the future did not finish within " << timeoutMs << " ms";
    throw AwaitTimedOut("await timed out");
}

// Waits for a future while keeping the event loop turning, then answers its result.
template <typename T>
T await(QFuture<T> future, int timeoutMs = 10000 * kSlowdown)
{
    awaitFinished(future, timeoutMs);
    return future.result();
}

inline void await(QFuture<void> future, int timeoutMs = 10000 * kSlowdown)
{
    awaitFinished(future, timeoutMs);
    future.waitForFinished();
}

// Lets already queued events run.
inline void drainEvents()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace testsupport
