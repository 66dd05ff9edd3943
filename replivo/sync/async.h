#pragma once

#include "foundation/futures.h"

#include <QDeadlineTimer>
#include <QFuture>
#include <QObject>
#include <QPromise>

#include <chrono>
#include <coroutine>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

// Coroutines over QFuture for the sync loop, whose algorithms are sequences of waits (for the
// network, the main side, a mutex, a delay) that read best written in order.
//
// An `Async<T>` function starts at once and runs on its caller's thread until its first wait; its
// outcome is a QFuture<T>. Inside it, `co_await` takes a QFuture or another Async: when the value
// is not there yet, the coroutine resumes later on the same thread through that thread's event
// loop (never inside the code that delivered the value), and a failure is thrown at the
// `co_await`. Every awaited future must settle eventually, or the waiting frame stays suspended.
//
// Qt 6.4 keeps one continuation per future: chaining a second one onto a future drops the first,
// whose own future is cancelled at once while the work still runs. A future that two parties wait
// for goes to each through a SharedFuture; an awaiting coroutine whose continuation was dropped
// resumes with FutureCancelledError at once rather than wait on its thread for work that may need
// that very thread.
//
// g++ 12 destroys a capturing lambda written inside a `co_await` operand twice: build such a
// lambda (or the std::function made from it) into a local first.
namespace replivo {

template <typename T>
class Async;

// What `co_await` throws for a future that was cancelled without a failure.
class FutureCancelledError : public std::runtime_error {
public:
    FutureCancelledError() : std::runtime_error("The awaited operation was cancelled") {}
};

namespace detail {

// A QObject of the calling thread, through which resumptions and timers of that thread run.
// Made on first use; lives until the thread ends.
QObject *threadContext();

// Resumes `handle` on `context`'s thread from its event loop.
void postResume(QObject *context, std::coroutine_handle<> handle);

// Runs the resumptions posted to this thread's coroutines until `done` holds or `deadline` passes,
// sleeping while none is waiting; answers whether `done` held. For the end of the program, when
// no event loop turns any more.
bool runResumptionsUntil(const std::function<bool()> &done, QDeadlineTimer deadline);

template <typename T>
struct FutureAwaiter {
    QFuture<T> future;

    bool await_ready() const noexcept { return future.isFinished(); }

    void await_suspend(std::coroutine_handle<> handle)
    {
        QObject *context = threadContext();
        auto resume = [context, handle] { postResume(context, handle); };
        // A continuation taking the future runs for results and failures alike; a plain
        // cancellation skips it and cancels the chained future instead.
        future.then(QtFuture::Launch::Sync, [resume](QFuture<T>) { resume(); }).onCanceled(resume);
    }

    T await_resume()
    {
        // Resumed before the future finished: this continuation was cancelled (dropped for
        // another). Waiting here could wait for ever on work that needs this thread.
        if (!future.isFinished())
            throw FutureCancelledError();
        future.waitForFinished(); // rethrows a failure
        if (future.isCanceled())
            throw FutureCancelledError();
        if constexpr (!std::is_void_v<T>)
            return future.result();
    }
};

template <typename T>
struct AsyncPromiseBase {
    QPromise<T> promise;

    AsyncPromiseBase() { promise.start(); }

    Async<T> get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }

    void unhandled_exception()
    {
        promise.setException(std::current_exception());
        promise.finish();
    }

    template <typename U>
    FutureAwaiter<U> await_transform(QFuture<U> future)
    {
        return FutureAwaiter<U>{std::move(future)};
    }
    template <typename U>
    FutureAwaiter<U> await_transform(Async<U> async)
    {
        return FutureAwaiter<U>{async.future()};
    }
};

template <typename T>
struct AsyncPromise : AsyncPromiseBase<T> {
    void return_value(T value)
    {
        this->promise.addResult(std::move(value));
        this->promise.finish();
    }
};

template <>
struct AsyncPromise<void> : AsyncPromiseBase<void> {
    void return_void() { this->promise.finish(); }
};

} // namespace detail

// The outcome of a coroutine: a QFuture that settles when the coroutine returns or throws.
template <typename T>
class Async {
public:
    using promise_type = detail::AsyncPromise<T>;

    explicit Async(QFuture<T> future) : m_future(std::move(future)) {}
    QFuture<T> future() const { return m_future; }

private:
    QFuture<T> m_future;
};

template <typename T>
Async<T> detail::AsyncPromiseBase<T>::get_return_object()
{
    return Async<T>(promise.future());
}

// A signal that fires once; its future finishes when it has. Used on one thread.
class OneShot {
public:
    OneShot() { m_promise.start(); }
    ~OneShot()
    {
        fire();
    }
    OneShot(const OneShot &) = delete;
    OneShot &operator=(const OneShot &) = delete;

    void fire()
    {
        if (!m_fired) {
            m_fired = true;
            m_promise.finish();
        }
    }
    bool fired() const { return m_fired; }
    QFuture<void> future() const { return m_promise.future(); }

private:
    mutable QPromise<void> m_promise;
    bool m_fired = false;
};

// Finishes after `duration` on the calling thread's event loop, or as soon as `cutShort` has
// finished, whichever comes first. Never fails.
QFuture<void> delay(std::chrono::milliseconds duration, QFuture<void> cutShort);

// A queue with one consumer: producers add values, a failure or the end; next() answers the next
// value, nothing once ended, or throws the failure after the values before it. Used on one thread.
template <typename T>
class AsyncQueue {
public:
    void add(T value)
    {
        if (m_ended)
            return;
        if (m_waiter) {
            settle([&](QPromise<std::optional<T>> &p) { p.addResult(std::optional<T>(std::move(value))); });
            return;
        }
        m_values.push_back(std::move(value));
    }

    void fail(std::exception_ptr error)
    {
        if (m_ended)
            return;
        m_ended = true;
        m_error = error;
        if (m_waiter)
            settle([&](QPromise<std::optional<T>> &p) { p.setException(error); });
    }

    void close()
    {
        if (m_ended)
            return;
        m_ended = true;
        if (m_waiter)
            settle([](QPromise<std::optional<T>> &p) { p.addResult(std::optional<T>()); });
    }

    bool ended() const { return m_ended; }

    QFuture<std::optional<T>> next()
    {
        if (!m_values.empty()) {
            std::optional<T> value(std::move(m_values.front()));
            m_values.pop_front();
            return QtFuture::makeReadyFuture(std::move(value));
        }
        if (m_error)
            return foundation::failedFuture<std::optional<T>>(m_error);
        if (m_ended)
            return QtFuture::makeReadyFuture(std::optional<T>());
        m_waiter = std::make_unique<QPromise<std::optional<T>>>();
        m_waiter->start();
        return m_waiter->future();
    }

private:
    template <typename F>
    void settle(F apply)
    {
        std::unique_ptr<QPromise<std::optional<T>>> waiter = std::move(m_waiter);
        apply(*waiter);
        waiter->finish();
    }

    std::deque<T> m_values;
    std::unique_ptr<QPromise<std::optional<T>>> m_waiter;
    std::exception_ptr m_error;
    bool m_ended = false;
};

} // namespace replivo
