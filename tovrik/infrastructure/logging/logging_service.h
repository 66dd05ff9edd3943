#pragma once

#include "foundation/logging/log_error.h"

#include <QString>

#include <memory>
#include <optional>

namespace tovrik {

// The application's logging as use cases, state holders and screens reach it. Every operation is
// synchronous and never fails the caller.
class LoggingService {
public:
    virtual ~LoggingService() = default;

    virtual void debug(const QString &message) = 0;
    virtual void info(const QString &message) = 0;
    // With an error, the line carries it and the stack trace; a stack trace alone is dropped.
    virtual void warning(const QString &message, std::optional<foundation::LogError> error = std::nullopt,
                         const QString &stackTrace = {}) = 0;
    virtual void error(const QString &message, std::optional<foundation::LogError> error = std::nullopt,
                       const QString &stackTrace = {}) = 0;
    // A caught failure with its stack trace, recorded under `message` by the failure's kind.
    virtual void handle(const foundation::LogError &error, const QString &stackTrace, const QString &message) = 0;
};

using LoggingServicePtr = std::shared_ptr<LoggingService>;

} // namespace tovrik
