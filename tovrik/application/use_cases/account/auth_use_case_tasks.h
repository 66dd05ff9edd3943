#pragma once

#include "tovrik/domain/repositories/auth_api_repository.h"

#include "foundation/stream.h"

#include <QFuture>

#include <exception>
#include <functional>

namespace tovrik {

// Runs `body` as one guarded step of an account use case: whatever it throws, at once or through
// its future, is handed to `onFailure` (when given) and the outcome is AuthUnexpectedError.
template <typename T, typename Body>
AuthTask<T> guardedAuthStep(Body body, std::function<void(const std::exception_ptr &)> onFailure = {})
{
    return foundation::tryCatch<AuthErrorPtr, T>(body, [onFailure](const std::exception_ptr &error) -> AuthErrorPtr {
        if (onFailure)
            onFailure(error);
        return std::make_shared<const AuthUnexpectedError>();
    });
}

// The outcome of an account task inside a guarded body: its value, or its error thrown as an
// AuthErrorException.
template <typename T>
QFuture<T> valueOrThrow(const AuthTask<T> &task)
{
    return task.run().then(QtFuture::Launch::Sync, [](const foundation::Either<AuthErrorPtr, T> &result) {
        if (result.isLeft())
            throw AuthErrorException(result.left());
        return result.right();
    });
}

// A settings write as a unit value.
inline QFuture<foundation::Unit> asUnit(QFuture<void> future)
{
    return future.then(QtFuture::Launch::Sync, [] { return foundation::unit; });
}

} // namespace tovrik
