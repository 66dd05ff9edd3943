#pragma once

#include <QCoreApplication>
#include <QFuture>
#include <QObject>
#include <QPromise>

#include <exception>
#include <type_traits>
#include <utility>

namespace foundation {

// A future that already holds `value` (also for list types, which QtFuture::makeReadyFuture would
// split into one result per element).
template <typename T>
QFuture<T> readyFuture(T value)
{
    QPromise<T> promise;
    QFuture<T> future = promise.future();
    promise.start();
    promise.addResult(std::move(value));
    promise.finish();
    return future;
}

// The one way to answer a future that has already failed: with the caught `error`, or with an
// exception object (failedFuture<int>(std::runtime_error("…"))).
template <typename T>
QFuture<T> failedFuture(std::exception_ptr error)
{
    QPromise<T> promise;
    QFuture<T> future = promise.future();
    promise.start();
    promise.setException(std::move(error));
    promise.finish();
    return future;
}

template <typename T, typename E>
    requires std::is_base_of_v<std::exception, std::decay_t<E>>
QFuture<T> failedFuture(E &&error)
{
    return failedFuture<T>(std::make_exception_ptr(std::forward<E>(error)));
}

// The application object as the context of continuations that must run on the main thread; null
// when no application exists (continuations then run where the work finishes).
inline QObject *mainThreadContext()
{
    return QCoreApplication::instance();
}

// The same result, delivered on the main thread: what is chained on the answered future runs
// there. At once when `future` has already finished and the caller is on the main thread.
template <typename T>
QFuture<T> onMainThread(QFuture<T> future)
{
    QObject *context = mainThreadContext();
    if (!context)
        return future;
    if constexpr (std::is_void_v<T>)
        return future.then(context, [] {});
    else
        // Taken by reference and copied: GCC 12 takes the destruction of a by-value parameter's
        // moved-from variant (an Either) for a read of uninitialised memory.
        return future.then(context, [](const T &value) { return value; });
}

// Calls `work` (which answers a QFuture) on the main thread and answers what its future answers;
// an exception `work` throws fails the answered future. For code on other threads that must reach
// main-thread objects such as the settings; at once when called on the main thread.
template <typename Work>
auto runOnMainThread(Work work) -> decltype(work())
{
    QObject *context = mainThreadContext();
    if (!context)
        return work();
    return QtFuture::makeReadyFuture().then(context, std::move(work)).unwrap();
}

} // namespace foundation
