#include "replivo/sync/async.h"

#include <QMetaObject>
#include <QTimer>

namespace replivo {

QObject *detail::threadContext()
{
    thread_local std::unique_ptr<QObject> context;
    if (!context)
        context = std::make_unique<QObject>();
    return context.get();
}

void detail::postResume(QObject *context, std::coroutine_handle<> handle)
{
    QMetaObject::invokeMethod(context, [handle] { handle.resume(); }, Qt::QueuedConnection);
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
    cutShort.then(QtFuture::Launch::Sync, [finish](QFuture<void>) { finish(); }).onCanceled(finish);
    return promise->future();
}

} // namespace replivo
