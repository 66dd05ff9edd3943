#pragma once

#include <QFuture>
#include <QPromise>

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class QObject;

namespace foundation {

template <typename T>
class Task;

// Continuing a future for a receiver (a widget, a notifier's context) on the receiver's thread,
// in place of QFuture::then(receiver, …), onFailed(receiver, …) and onCanceled(receiver, …).
// Qt's forms post the continuation to the receiver from the thread that settles the future, and
// that thread may post it while the receiver is being destroyed. Here the continuation waits in a
// child of the receiver: when the receiver dies (before, while or after the future settles) the
// continuation dies with it unrun, nothing stays queued for it, and the answered future is
// cancelled. Otherwise the continuation runs as Qt's would: at once when the future settles on
// the receiver's thread (or has already settled), else through the receiver's event loop. A
// cancellation settled later on the receiver's thread goes through its event loop too: it is how
// a receiver's own destruction settles a future (a member promise dropped or cancelled by its
// destructor, before QObject::destroyed), and a receiver cannot be told to be in that state.
//
//   foundation::onSettled(repository->save(item), this, [this](const Either<RepositoryErrorPtr, Item> &saved) {…});
//   foundation::onFailed(reading, this, [this] { showFailure(std::current_exception()); });
//
// The continuation takes what QFuture::then takes: the settled future (any outcome), or its
// value (a failure or cancellation then passes to the answered future without calling it).
// Call it on the receiver's thread; a null receiver counts as one already gone.

namespace detail {

// Between a future settling (on any thread) and the relay waiting for it in the receiver.
class RelayLink;

// Makes the relay (a child of `receiver`) that keeps `work` until the future settles.
std::shared_ptr<RelayLink> attachRelay(QObject *receiver, std::function<void()> work);

// Runs the relay's work on the receiver's thread unless the receiver is gone: at once when
// called there (for a cancellation only while the continuation is being attached), else through
// an event posted to the relay.
void relaySettled(RelayLink &link, bool cancelled);
// The continuation is attached: a cancellation settled later goes through the receiver's event loop.
void relayAttached(RelayLink &link);

template <typename F>
struct FutureValue;
template <typename R>
struct FutureValue<QFuture<R>> {
    using Type = R;
};

// Passes a settled future's outcome to `promise`.
template <typename R>
void settleFrom(QPromise<R> &promise, QFuture<R> settled)
{
    promise.start();
    try {
        settled.waitForFinished();
        if (settled.isCanceled())
            promise.future().cancel();
        else if constexpr (!std::is_void_v<R>)
            promise.addResult(settled.result());
    } catch (...) {
        promise.setException(std::current_exception());
    }
    promise.finish();
}

// `step` turns the settled future into the answer (Qt's synchronous then/onFailed/onCanceled).
template <typename T, typename Step>
auto continueFor(QFuture<T> future, QObject *receiver, Step step)
{
    using R = typename FutureValue<std::invoke_result_t<Step &, QFuture<T>>>::Type;
    auto promise = std::make_shared<QPromise<R>>();
    QFuture<R> answered = promise->future();
    // The step continues a copy of the outcome: the future's own continuation stays the one below.
    std::shared_ptr<RelayLink> link = attachRelay(receiver, [future, promise, step]() mutable {
        QPromise<T> copy;
        QFuture<T> outcome = copy.future();
        settleFrom(copy, future);
        settleFrom(*promise, step(outcome));
    });
    future.then(QtFuture::Launch::Sync, [link](const QFuture<T> &) { relaySettled(*link, false); }).onCanceled([link] {
        relaySettled(*link, true);
    });
    relayAttached(*link);
    return answered;
}

} // namespace detail

template <typename T, typename F>
auto onSettled(QFuture<T> future, QObject *receiver, F continuation)
{
    return detail::continueFor(std::move(future), receiver, [continuation = std::move(continuation)](QFuture<T> settled) mutable {
        return settled.then(QtFuture::Launch::Sync, std::move(continuation));
    });
}

// Runs the task and continues its future.
template <typename T, typename F>
auto onSettled(const Task<T> &task, QObject *receiver, F continuation)
{
    return onSettled(task.run(), receiver, std::move(continuation));
}

// `handler` runs when the future failed, inside the catch block (std::current_exception() is the
// failure), and answers in place of the value; it may take the exception type it handles.
template <typename T, typename F>
QFuture<T> onFailed(QFuture<T> future, QObject *receiver, F handler)
{
    return detail::continueFor(std::move(future), receiver, [handler = std::move(handler)](QFuture<T> settled) mutable {
        return settled.onFailed(std::move(handler));
    });
}

template <typename T, typename F>
QFuture<T> onCanceled(QFuture<T> future, QObject *receiver, F handler)
{
    return detail::continueFor(std::move(future), receiver, [handler = std::move(handler)](QFuture<T> settled) mutable {
        return settled.onCanceled(std::move(handler));
    });
}

} // namespace foundation
