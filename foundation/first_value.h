#pragma once

#include "foundation/stream.h"

#include <QCoreApplication>
#include <QFuture>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QPromise>

#include <memory>
#include <stdexcept>
#include <utility>

namespace foundation {

// The first value `stream` emits, as a future; the listening stops at that value. An error event
// fails the future; a stream that ends without a value fails it with std::runtime_error ("No
// element"). Values are heard, and the future completes, on the application's main thread (a
// caller on a worker thread, say in a database continuation, may have no event loop running).
template <typename T>
QFuture<T> firstValue(const Stream<T> &stream)
{
    struct State {
        QMutex mutex;
        QPromise<T> promise;
        Subscription subscription;
        bool settled = false;
        QPointer<QObject> holder;
    };
    auto state = std::make_shared<State>();
    QFuture<T> future = state->promise.future();
    state->promise.start();
    auto *holder = new QObject();
    if (QCoreApplication *application = QCoreApplication::instance(); application && holder->thread() != application->thread())
        holder->moveToThread(application->thread());
    state->holder = holder;
    // Runs on the holder's thread.
    const auto settle = [state](auto &&complete) {
        Subscription subscription;
        {
            QMutexLocker lock(&state->mutex);
            if (state->settled)
                return;
            state->settled = true;
            // Dropping the stored subscription breaks the cycle state -> subscription -> listener -> state.
            subscription = std::exchange(state->subscription, Subscription());
        }
        complete(state->promise);
        state->promise.finish();
        subscription.cancel();
        if (state->holder)
            state->holder->deleteLater();
    };
    const Subscription subscription = stream.listen(
        holder, [settle](const T &value) { settle([&value](QPromise<T> &p) { p.addResult(value); }); },
        [settle](const StreamError &error) { settle([&error](QPromise<T> &p) { p.setException(error.error); }); },
        [settle] { settle([](QPromise<T> &p) { p.setException(std::make_exception_ptr(std::runtime_error("No element"))); }); });
    bool settled = false;
    {
        QMutexLocker lock(&state->mutex);
        settled = state->settled;
        if (!settled)
            state->subscription = subscription;
    }
    // Settled before the subscription was stored: stop it now.
    if (settled)
        subscription.cancel();
    return future;
}

} // namespace foundation
