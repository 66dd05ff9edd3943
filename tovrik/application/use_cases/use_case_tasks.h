#pragma once

#include "tovrik/domain/errors/repository_error.h"

#include "foundation/either.h"
#include "foundation/task.h"

#include <QFuture>

#include <exception>

namespace tovrik {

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
