#pragma once

#include "tovrik/infrastructure/repositories/repository_streams.h"

#include <stdexcept>

namespace tovrik {

// The one row of a single-row watch: none without rows, a StateError-like failure with several.
inline std::optional<replivo::Row> singleRow(const replivo::ResultSet &rows)
{
    if (rows.size() > 1)
        throw std::runtime_error("Too many elements");
    return rows.isEmpty() ? std::nullopt : std::optional<replivo::Row>(rows.first());
}

// A one-shot read that logs "<operation> FAILED" and fails again with the same error.
template <typename T>
QFuture<T> logAndRethrow(QFuture<T> future, foundation::LoggerPtr logger, QString operation)
{
    return future.then(QtFuture::Launch::Sync, [logger, operation](QFuture<T> done) {
        try {
            return done.result();
        } catch (...) {
            const auto error = foundation::unwrapException(std::current_exception());
            logger->error(operation + QStringLiteral(" FAILED"), foundation::LogError(error));
            std::rethrow_exception(error);
        }
    });
}

} // namespace tovrik
