/*
 * Declares the adapter that lets callers depend on the LoggingService interface while the
 * foundation logger does the work.
 */
#pragma once

#include "foundation/logging/logger.h"
#include "tovrik/infrastructure/logging/logging_service.h"

namespace tovrik {

// The logging service over the application logger.
class LoggingServiceImpl final : public LoggingService {
public:
    explicit LoggingServiceImpl(foundation::LoggerPtr logger);

    void debug(const QString &message) override;
    void info(const QString &message) override;
    // Default arguments follow the static type of the call, so they must repeat the interface's,
    // or calls through the two types would differ.
    void warning(const QString &message, std::optional<foundation::LogError> error = std::nullopt,
                 const QString &stackTrace = {}) override;
    void error(const QString &message, std::optional<foundation::LogError> error = std::nullopt,
               const QString &stackTrace = {}) override;
    void handle(const foundation::LogError &error, const QString &stackTrace, const QString &message) override;

private:
    foundation::LoggerPtr m_logger;
};

} // namespace tovrik
