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
    auto waiter = std::make_shared<Waiter>();
    waiter->promise.start();
    QFuture<void> future = waiter->promise.future();
    {
        QMutexLocker guard(&m_state->mutex);
        if (!m_state->locked) {
            m_state->locked = true;
            waiter->settled = true;
            waiter->promise.finish();
            return future;
        }
        m_state->waiters.push_back(waiter);
    }
    if (timeout) {
        std::weak_ptr<State> weakState = m_state;
        std::weak_ptr<Waiter> weakWaiter = waiter;
        auto expire = [weakState, weakWaiter] {
            auto state = weakState.lock();
            auto waiter = weakWaiter.lock();
            if (!state || !waiter)
                return;
            QMutexLocker guard(&state->mutex);
            if (waiter->settled)
                return;
            waiter->settled = true;
            std::erase(state->waiters, waiter);
            waiter->promise.setException(std::make_exception_ptr(
                LockTimeoutError(QStringLiteral("Timed out waiting for the lock %1").arg(state->name))));
            waiter->promise.finish();
        };
        if (QThread::currentThread()->eventDispatcher())
            QTimer::singleShot(*timeout, expire);
        else
            QTimer::singleShot(*timeout, QCoreApplication::instance(), expire);
    }
    return future;
}

void AsyncMutex::unlock()
{
    release(m_state);
}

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
    // The next holder's continuations run outside the state's mutex.
    next->promise.finish();
}

bool AsyncMutex::isLocked() const
{
    QMutexLocker guard(&m_state->mutex);
    return m_state->locked;
}

} // namespace replivo
