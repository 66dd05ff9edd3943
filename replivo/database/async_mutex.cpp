/*
 * Grants a lock through callbacks instead of blocking the caller: a request takes the free lock at
 * once or queues a waiter, and a release passes ownership to the oldest unsettled waiter. The
 * state's own mutex covers only these short bookkeeping steps, and callbacks run after it is let
 * go. A release and a time-out both check the waiter's settled flag under that mutex, so only the
 * first of them answers it.
 */
#include "replivo/database/async_mutex.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace replivo {

AsyncMutex::AsyncMutex(QString name) : m_state(std::make_shared<State>())
{
    m_state->name = std::move(name);
}

QFuture<void> AsyncMutex::lock(std::optional<std::chrono::milliseconds> timeout)
{
    // Shared because a QPromise can only be moved, while the callback stored in a std::function
    // must be copyable.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    acquire(
        [promise](std::exception_ptr error) {
            if (error)
                promise->setException(error);
            promise->finish();
        },
        timeout);
    return future;
}

void AsyncMutex::acquire(std::function<void(std::exception_ptr)> granted, std::optional<std::chrono::milliseconds> timeout)
{
    auto waiter = std::make_shared<Waiter>();
    waiter->granted = std::move(granted);
    {
        QMutexLocker guard(&m_state->mutex);
        if (!m_state->locked) {
            m_state->locked = true;
            waiter->settled = true;
        } else {
            m_state->waiters.push_back(waiter);
        }
    }
    if (waiter->settled) {
        waiter->granted({});
        return;
    }
    if (timeout) {
        // Weak references let a pending timer outlive its purpose: once the state or the waiter is
        // gone, the time-out finds nothing to do.
        std::weak_ptr<State> weakState = m_state;
        std::weak_ptr<Waiter> weakWaiter = waiter;
        auto expire = [weakState, weakWaiter] {
            auto state = weakState.lock();
            auto waiter = weakWaiter.lock();
            if (!state || !waiter)
                return;
            {
                QMutexLocker guard(&state->mutex);
                if (waiter->settled)
                    return;
                waiter->settled = true;
                std::erase(state->waiters, waiter);
            }
            waiter->granted(std::make_exception_ptr(LockTimeoutError(QStringLiteral("Timed out waiting for the lock %1").arg(state->name))));
        };
        if (QThread::currentThread()->eventDispatcher())
            QTimer::singleShot(*timeout, expire);
        else
            QTimer::singleShot(*timeout, QCoreApplication::instance(), expire);
    }
}

void AsyncMutex::unlock()
{
    release(m_state);
}

// Ownership is handed over without the lock ever becoming free. With B and C queued, a release
// takes out B and leaves `locked` true, so a newcomer queues behind C instead of overtaking; only
// an empty queue resets the flag.
void AsyncMutex::release(const std::shared_ptr<State> &state)
{
    std::shared_ptr<Waiter> next;
    {
        QMutexLocker guard(&state->mutex);
        while (!state->waiters.empty()) {
            next = state->waiters.front();
            state->waiters.pop_front();
            if (!next->settled)
                break;
            next.reset();
        }
        if (!next) {
            state->locked = false;
            return;
        }
        next->settled = true;
    }
    // The next holder runs outside the state's mutex.
    next->granted({});
}

bool AsyncMutex::isLocked() const
{
    QMutexLocker guard(&m_state->mutex);
    return m_state->locked;
}

} // namespace replivo
