#pragma once

#include <QFuture>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

namespace foundation {

// A started timer. cancel() stops it for good (any number of times, from any thread); copies
// share the one timer.
class TimerHandle {
public:
    TimerHandle() = default;
    explicit TimerHandle(std::function<void()> cancel) : m_cancel(std::make_shared<std::function<void()>>(std::move(cancel))) {}

    void cancel() const
    {
        if (m_cancel && *m_cancel)
            (*m_cancel)();
    }

private:
    std::shared_ptr<std::function<void()>> m_cancel;
};

// Where timed behaviour (periodic refreshes, delayed steps, retry waits) gets its timers, so that
// tests can run it on a fake clock. Callbacks run on the thread of the given context object and
// are dropped once that object is gone or the timer was cancelled.
class Timers {
public:
    virtual ~Timers() = default;

    // `callback` once, `delay` from now.
    virtual TimerHandle singleShot(std::chrono::milliseconds delay, QObject *context, std::function<void()> callback) = 0;
    // `callback` every `interval` until cancelled.
    virtual TimerHandle periodic(std::chrono::milliseconds interval, QObject *context, std::function<void()> callback) = 0;

    // Finishes `duration` from now on `context`'s thread; cancelled when the context goes first.
    QFuture<void> delay(std::chrono::milliseconds duration, QObject *context);

    // Timers of the event loops (QTimer).
    static std::shared_ptr<Timers> system();
};

using TimersPtr = std::shared_ptr<Timers>;

} // namespace foundation
