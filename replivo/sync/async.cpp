/*
 * Brings waiting coroutines back to their own thread by posting each resumption to a QObject kept
 * per thread. That object also counts the posts, which lets runResumptionsUntil() sleep between
 * them when no event loop turns. delay() uses it as the context of its timer.
 */
#include "replivo/sync/async.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutex>
#include <QTimer>
#include <QWaitCondition>

namespace replivo {

namespace {

// A thread's context, counting the resumptions posted to it so that its thread can sleep until
// the next one.
class ResumeContext final : public QObject {
public:
    void posted()
    {
        {
            QMutexLocker lock(&m_mutex);
            ++m_posts;
        }
        m_posted.wakeAll();
    }
    quint64 posts() const
    {
        QMutexLocker lock(&m_mutex);
        return m_posts;
    }
    // Whether one was posted after the `seen`th before `deadline`.
    bool waitForPostAfter(quint64 seen, QDeadlineTimer deadline)
    {
        QMutexLocker lock(&m_mutex);
        // A wake-up without a new post waits again; at the deadline the count is compared once
        // more, as a post may have just arrived.
        while (m_posts == seen) {
            if (!m_posted.wait(&m_mutex, deadline))
                return m_posts != seen;
        }
        return true;
    }

private:
    mutable QMutex m_mutex;
    QWaitCondition m_posted;
    quint64 m_posts = 0;
};

ResumeContext *resumeContext()
{
    thread_local std::unique_ptr<ResumeContext> context;
    if (!context)
        context = std::make_unique<ResumeContext>();
    return context.get();
}

} // namespace

QObject *detail::threadContext()
{
    return resumeContext();
}

void detail::postResume(QObject *context, std::coroutine_handle<> handle)
{
    QMetaObject::invokeMethod(context, [handle] { handle.resume(); }, Qt::QueuedConnection);
    // Counted after posting: a thread woken by the count then finds the event queued. The other
    // way round it could find nothing, note the new count and sleep on.
    if (auto *counted = dynamic_cast<ResumeContext *>(context))
        counted->posted();
}

bool detail::runResumptionsUntil(const std::function<bool()> &done, QDeadlineTimer deadline)
{
    ResumeContext *context = resumeContext();
    for (;;) {
        // Read before running: a resumption posted meanwhile ends the wait below at once.
        const quint64 seen = context->posts();
        // Runs only the queued calls of this context; events of other objects stay where they are.
        QCoreApplication::sendPostedEvents(context, QEvent::MetaCall);
        if (done())
            return true;
        if (!context->waitForPostAfter(seen, deadline))
            return done();
    }
}

QFuture<void> delay(std::chrono::milliseconds duration, QFuture<void> cutShort)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    auto finish = [promise] {
        if (!promise->future().isFinished())
            promise->finish();
    };
    QTimer::singleShot(duration, detail::threadContext(), finish);
    // A cancelled `cutShort` skips the then() step, so onCanceled() ends the delay in that case.
    cutShort.then(QtFuture::Launch::Sync, [finish](QFuture<void>) { finish(); }).onCanceled(finish);
    return promise->future();
}

} // namespace replivo
