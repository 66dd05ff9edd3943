#pragma once

#include "support/qt_printers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFuture>
#include <QThread>

#include <functional>

namespace testsupport {

// Processes queued events until `done` holds or the deadline passes; answers whether it held.
inline bool processEventsUntil(const std::function<bool()> &done, int timeoutMs = 5000)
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

// Waits for a future while keeping the event loop turning, then answers its result.
template <typename T>
T await(QFuture<T> future, int timeoutMs = 10000)
{
    processEventsUntil([&] { return future.isFinished(); }, timeoutMs);
    return future.result();
}

inline void await(QFuture<void> future, int timeoutMs = 10000)
{
    processEventsUntil([&] { return future.isFinished(); }, timeoutMs);
    future.waitForFinished();
}

// Lets already queued events run.
inline void drainEvents()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace testsupport
