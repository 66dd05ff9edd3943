#pragma once

#include "foundation/either.h"
#include "foundation/futures.h"
#include "foundation/stream.h"

#include <QFuture>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

namespace foundation {

template <typename T>
class Task;

namespace detail {
template <typename T>
struct IsTask : std::false_type {};
template <typename T>
struct IsTask<Task<T>> : std::true_type {};

} // namespace detail

// Deferred work: building a task does nothing; each run() starts the work anew and answers a
// future of its result. Continuations run on whichever thread completes the work; callers that
// need a particular thread continue with QFuture::then(context, ...).
template <typename T>
class Task {
public:
    using ValueType = T;
    using Runner = std::function<QFuture<T>()>;

    explicit Task(Runner runner) : m_runner(std::move(runner)) {}

    QFuture<T> run() const { return m_runner(); }

    // A task that answers `value` at once.
    static Task of(T value)
    {
        return Task([value] { return QtFuture::makeReadyFuture(value); });
    }

    // A task that calls `fn` on the calling thread when run.
    template <typename Fn>
    static Task sync(Fn fn)
    {
        return Task([fn] {
            QPromise<T> promise;
            QFuture<T> future = promise.future();
            promise.start();
            try {
                promise.addResult(fn());
            } catch (...) {
                promise.setException(std::current_exception());
            }
            promise.finish();
            return future;
        });
    }

    // A task that calls `fn` on the global thread pool when run.
    template <typename Fn>
    static Task background(Fn fn)
    {
        return Task([fn] { return QtConcurrent::run(fn); });
    }

    // Maps the result with a plain function.
    template <typename F, typename U = std::invoke_result_t<F, T>>
    Task<U> map(F f) const
    {
        Task self = *this;
        return Task<U>([self, f] {
            return self.run().then(QtFuture::Launch::Sync, [f](T value) { return f(std::move(value)); });
        });
    }

    // Runs the task that `f` makes from the result.
    template <typename F, typename TU = std::invoke_result_t<F, T>>
    TU flatMap(F f) const
    {
        static_assert(detail::IsTask<TU>::value, "flatMap takes a function that answers a Task");
        Task self = *this;
        return TU([self, f] {
            return self.run().then(QtFuture::Launch::Sync, [f](T value) { return f(std::move(value)).run(); }).unwrap();
        });
    }

private:
    Runner m_runner;
};

// A deferred fallible operation.
template <typename E, typename T>
using TaskEither = Task<Either<E, T>>;

template <typename E, typename T>
TaskEither<E, T> rightTask(T value)
{
    return TaskEither<E, T>::of(Either<E, T>::right(std::move(value)));
}

template <typename E, typename T>
TaskEither<E, T> leftTask(E error)
{
    return TaskEither<E, T>::of(Either<E, T>::left(std::move(error)));
}

// Runs `work` (which answers a QFuture<T> or a T) and turns any exception it throws, at once or
// through the future, into a failure made by `onError(std::exception_ptr)`.
template <typename E, typename T, typename Work, typename OnError>
TaskEither<E, T> tryCatch(Work work, OnError onError)
{
    return TaskEither<E, T>([work, onError]() -> QFuture<Either<E, T>> {
        QFuture<T> inner;
        try {
            if constexpr (std::is_same_v<std::invoke_result_t<Work>, QFuture<T>>)
                inner = work();
            else
                inner = QtFuture::makeReadyFuture(work());
        } catch (...) {
            return QtFuture::makeReadyFuture(Either<E, T>::left(onError(std::current_exception())));
        }
        return inner.then(QtFuture::Launch::Sync, [onError](QFuture<T> done) -> Either<E, T> {
            try {
                return Either<E, T>::right(done.result());
            } catch (...) {
                return Either<E, T>::left(onError(unwrapException(std::current_exception())));
            }
        });
    });
}

// The same task with its result delivered on the main thread (see onMainThread of a future): work
// chained on it may touch main-thread objects such as the settings or the change tracker.
template <typename T>
Task<T> onMainThread(const Task<T> &task)
{
    return Task<T>([task] { return onMainThread(task.run()); });
}

// Maps the value of a fallible task.
template <typename E, typename T, typename F, typename U = std::invoke_result_t<F, const T &>>
TaskEither<E, U> mapRight(const TaskEither<E, T> &task, F f)
{
    return task.map([f](const Either<E, T> &e) { return e.map(f); });
}

// Chains a further fallible task on the value; a failure skips it.
template <typename E, typename T, typename F, typename TU = std::invoke_result_t<F, const T &>>
TU bindRight(const TaskEither<E, T> &task, F f)
{
    using Result = typename TU::ValueType;
    using U = typename Result::RightType;
    return task.flatMap([f](const Either<E, T> &e) -> TU {
        if (e.isLeft())
            return leftTask<E, U>(e.left());
        return f(e.right());
    });
}

// Maps the failure of a fallible task.
template <typename E, typename T, typename F, typename M = std::invoke_result_t<F, const E &>>
TaskEither<M, T> mapFailure(const TaskEither<E, T> &task, F f)
{
    return task.map([f](const Either<E, T> &e) { return e.mapLeft(f); });
}

} // namespace foundation
