#pragma once

#include "tovrik/domain/errors/repository_error.h"
#include "tovrik/infrastructure/logging/logging_service.h"

#include <exception>

namespace tovrik {

// A failure a printing use case caught: handed to the logging service under `message`, and
// answered as a RepositoryDatabaseError carrying it.
inline RepositoryErrorPtr handledFailure(LoggingService &log, std::exception_ptr error, const QString &message)
{
    log.handle(error, QString(), message);
    return std::make_shared<RepositoryDatabaseError>(CaughtError(error));
}

} // namespace tovrik
