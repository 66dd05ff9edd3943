#pragma once

#include "tovrik/domain/errors/repository_error.h"

#include "foundation/either.h"
#include "foundation/stream.h"
#include "foundation/task.h"

#include <QFuture>
#include <QMutex>
#include <QPromise>

#include <memory>
#include <stdexcept>
#include <utility>

namespace tovrik {

// The first value of `stream` as a future; the subscription ends with it. A stream that fails or
// ends before its first value fails the future. Events are taken on the producing thread.
template <typename T>
QFuture<T> firstValueOf(const foundation::Stream<T> &stream)
{
    struct State {
        QMutex mutex;
        QPromise<T> promise;
        bool settled = false;
        foundation::Subscription subscription;
        bool subscribed = false;
    };
    auto state = std::make_shared<State>();
    QFuture<T> future = state->promise.future();
    state->promise.start();
    // Settles once: stops the subscription (when it is known yet), then completes the future
    // outside the lock, since its continuations run right here.
    const auto settle = [state](auto &&fill) {
        foundation::Subscription toCancel;
        {
            QMutexLocker lock(&state->mutex);
            if (state->settled)
                return;
            state->settled = true;
            // Taken out, not copied: the subscription's listener holds this state, so keeping it
            // here would keep both alive, and with them whatever the continuations hold.
            if (state->subscribed)
                toCancel = std::exchange(state->subscription, foundation::Subscription());
        }
        toCancel.cancel();
        fill(state->promise);
        state->promise.finish();
    };
    foundation::Subscription subscription = stream.listen(
        nullptr, foundation::StreamObserver<T>{
                     [settle](const T &value) { settle([&](QPromise<T> &p) { p.addResult(value); }); },
                     [settle](const foundation::StreamError &error) { settle([&](QPromise<T> &p) { p.setException(error.error); }); },
                     [settle] {
                         settle([](QPromise<T> &p) {
                             p.setException(std::make_exception_ptr(std::runtime_error("the stream ended without a value")));
                         });
                     }});
    QMutexLocker lock(&state->mutex);
    if (state->settled) {
        lock.unlock();
        subscription.cancel();
    } else {
        state->subscription = subscription;
        state->subscribed = true;
    }
    return future;
}

// A failure thrown inside a guarded task: a RepositoryError (thrown as RepositoryErrorPtr) stays
// as it is, anything else becomes a RepositoryDatabaseError carrying it.
RepositoryErrorPtr guardedFailure(std::exception_ptr error);

// Runs `body` as one guarded task: whatever it throws, at once or through its future, becomes the
// failure of guardedFailure.
template <typename T, typename Body>
foundation::TaskEither<RepositoryErrorPtr, T> guardedTask(Body body)
{
    using Result = foundation::Either<RepositoryErrorPtr, T>;
    return foundation::TaskEither<RepositoryErrorPtr, T>([body]() -> QFuture<Result> {
        QFuture<Result> work;
        try {
            work = body();
        } catch (...) {
            return QtFuture::makeReadyFuture(Result::left(guardedFailure(std::current_exception())));
        }
        return work.then(QtFuture::Launch::Sync, [](QFuture<Result> done) -> Result {
            try {
                return done.result();
            } catch (...) {
                return Result::left(guardedFailure(foundation::unwrapException(std::current_exception())));
            }
        });
    });
}

// The result of a repository task inside a guarded body: its value, or its failure thrown so that
// the guard passes it on unchanged.
template <typename T>
QFuture<T> valueOrThrow(const foundation::TaskEither<RepositoryErrorPtr, T> &task)
{
    return task.run().then(QtFuture::Launch::Sync, [](const foundation::Either<RepositoryErrorPtr, T> &result) {
        if (result.isLeft())
            throw result.left();
        return result.right();
    });
}

} // namespace tovrik
