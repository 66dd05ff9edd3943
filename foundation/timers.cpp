/*
 * Runs callbacks once or repeatedly on the thread of a context object by means of QTimer. start()
 * shares one TimerState between the code that makes the timer, the timeout handler and the
 * returned handle, with its mutex guarding the flag and the pointer. delay() builds a future on
 * top of singleShot().
 */
#include "foundation/timers.h"

#include <QMutex>
#include <QPointer>
#include <QPromise>
#include <QThread>
#include <QTimer>

namespace foundation {

namespace {

// One QTimer living on the context's thread. It is made there (posted when the caller is on
// another thread) and deleted there; cancelling from any thread stops further callbacks at once.
struct TimerState {
    QMutex mutex;
    bool cancelled = false;
    QPointer<QTimer> timer;
};

class SystemTimers final : public Timers {
public:
    TimerHandle singleShot(std::chrono::milliseconds delay, QObject *context, std::function<void()> callback) override
    {
        return start(delay, false, context, std::move(callback));
    }
    TimerHandle periodic(std::chrono::milliseconds interval, QObject *context, std::function<void()> callback) override
    {
        return start(interval, true, context, std::move(callback));
    }

private:
    static TimerHandle start(std::chrono::milliseconds interval, bool repeat, QObject *context, std::function<void()> callback)
    {
        auto state = std::make_shared<TimerState>();
        QPointer<QObject> guard = context;
        auto create = [state, interval, repeat, guard, callback = std::move(callback)] {
            QMutexLocker lock(&state->mutex);
            // A posted creation may run after cancel() was called or the context was destroyed;
            // then no timer is made.
            if (state->cancelled || !guard)
                return;
            auto *timer = new QTimer(guard.data());
            timer->setSingleShot(!repeat);
            timer->setInterval(interval);
            QObject::connect(timer, &QTimer::timeout, timer, [state, repeat, callback, timer] {
                {
                    QMutexLocker inner(&state->mutex);
                    if (state->cancelled)
                        return;
                    // A one-shot marks itself cancelled as it fires, so a later cancel() returns
                    // early and posts no second deletion.
                    if (!repeat)
                        state->cancelled = true;
                }
                if (!repeat)
                    timer->deleteLater();
                // Called with the mutex released: QMutex is not recursive, so a callback that
                // cancels its own handle would otherwise deadlock.
                callback();
            });
            state->timer = timer;
            timer->start();
        };
        // A QTimer must live on its parent's thread, hence the posted call from elsewhere. With a
        // null context nothing is started, yet a handle is still returned.
        if (context && context->thread() == QThread::currentThread())
            create();
        else if (context)
            QMetaObject::invokeMethod(context, create, Qt::QueuedConnection);
        return TimerHandle([state] {
            QMutexLocker lock(&state->mutex);
            if (state->cancelled)
                return;
            state->cancelled = true;
            if (QTimer *timer = state->timer.data())
                QMetaObject::invokeMethod(timer, [timer] { timer->deleteLater(); }, Qt::QueuedConnection);
        });
    }
};

} // namespace

QFuture<void> Timers::delay(std::chrono::milliseconds duration, QObject *context)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    // The lambda holds the last reference to the promise. If it is destroyed without running, the
    // unfinished QPromise cancels the future. The dropped handle does not stop the timer.
    singleShot(duration, context, [promise] { promise->finish(); });
    return future;
}

std::shared_ptr<Timers> Timers::system()
{
    static const std::shared_ptr<Timers> timers = std::make_shared<SystemTimers>();
    return timers;
}

} // namespace foundation
