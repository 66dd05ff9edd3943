/*
 * A two-step stop switch: abort() raises the request and completeAbort() reports the end. A flag
 * per step, changed under one mutex, lets just one caller finish each promise.
 */
#include "replivo/sync/abort_controller.h"

namespace replivo {

AbortController::AbortController()
{
    m_abortSignal.start();
    m_completionSignal.start();
    m_onAbort = SharedFuture<void>(m_abortSignal.future());
    m_onCompletion = SharedFuture<void>(m_completionSignal.future());
}

AbortController::~AbortController()
{
    // Waiters of a signal that never fired see it cancelled rather than hanging.
    QMutexLocker lock(&m_mutex);
    if (!m_aborted)
        m_abortSignal.finish();
    if (!m_completed)
        m_completionSignal.finish();
}

bool AbortController::aborted() const
{
    QMutexLocker lock(&m_mutex);
    return m_aborted;
}

QFuture<void> AbortController::abort()
{
    QMutexLocker lock(&m_mutex);
    if (!m_aborted) {
        m_aborted = true;
        // Released before finishing, because continuations may run inside finish() and call back
        // into this object, whose mutex is not recursive.
        lock.unlock();
        m_abortSignal.finish();
    }
    return onCompletion();
}

void AbortController::completeAbort()
{
    QMutexLocker lock(&m_mutex);
    if (m_completed)
        return;
    m_completed = true;
    lock.unlock();
    m_completionSignal.finish();
}

} // namespace replivo
