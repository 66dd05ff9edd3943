#pragma once

#include "replivo/sync/shared_future.h"

#include <QFuture>
#include <QMutex>
#include <QPromise>

namespace replivo {

// The stop switch of one sync connection: abort() asks what it guards to stop and waits until
// completeAbort() says everything has ended. Each signal fires at most once, and every call of
// onAbort()/onCompletion() answers a future of its own, so that any number of waiters can chain
// onto them (a future keeps one continuation). Thread-safe.
class AbortController {
public:
    AbortController();
    ~AbortController();
    AbortController(const AbortController &) = delete;
    AbortController &operator=(const AbortController &) = delete;

    bool aborted() const;
    // Sets `aborted`, fires the abort signal (once) and answers the completion.
    QFuture<void> abort();
    // Fires the completion signal (once).
    void completeAbort();

    QFuture<void> onAbort() const { return m_onAbort.follow(); }
    QFuture<void> onCompletion() const { return m_onCompletion.follow(); }

private:
    mutable QMutex m_mutex;
    bool m_aborted = false;
    bool m_completed = false;
    mutable QPromise<void> m_abortSignal;
    mutable QPromise<void> m_completionSignal;
    SharedFuture<void> m_onAbort;
    SharedFuture<void> m_onCompletion;
};

} // namespace replivo
