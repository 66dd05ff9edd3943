#pragma once

#include "foundation/stream.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>

#include <memory>
#include <stdexcept>

namespace tovrik {

// The first value `stream` emits, as a future; the listening stops at that value. An error event
// fails the future; a stream that ends without a value fails it with std::runtime_error ("No
// element"). Values are heard on the calling thread, which needs an event loop.
template <typename T>
QFuture<T> firstValue(const foundation::Stream<T> &stream)
{
    struct State {
        QPromise<T> promise;
        foundation::Subscription subscription;
        bool settled = false;
        QPointer<QObject> holder;
    };
    auto state = std::make_shared<State>();
    QFuture<T> future = state->promise.future();
    state->promise.start();
    auto *holder = new QObject();
    state->holder = holder;
    const auto settle = [state](auto &&complete) {
        if (state->settled)
            return;
        state->settled = true;
        complete(state->promise);
        state->promise.finish();
        state->subscription.cancel();
        if (state->holder)
            state->holder->deleteLater();
    };
    state->subscription = stream.listen(
        holder, [settle](const T &value) { settle([&value](QPromise<T> &p) { p.addResult(value); }); },
        [settle](const foundation::StreamError &error) { settle([&error](QPromise<T> &p) { p.setException(error.error); }); },
        [settle] {
            settle([](QPromise<T> &p) { p.setException(std::make_exception_ptr(std::runtime_error("No element"))); });
        });
    // A stream that emitted during listen() has settled already; its subscription is stopped now.
    if (state->settled)
        state->subscription.cancel();
    return future;
}

} // namespace tovrik
