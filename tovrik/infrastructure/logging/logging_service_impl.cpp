/*
 * Passes each call straight on to the application logger and keeps no state besides the pointer to
 * it. That pointer is dereferenced without a check, so the service must be built with a non-null
 * logger.
 */
#include "tovrik/infrastructure/logging/logging_service_impl.h"

namespace tovrik {

LoggingServiceImpl::LoggingServiceImpl(foundation::LoggerPtr logger) : m_logger(std::move(logger)) {}

void LoggingServiceImpl::debug(const QString &message)
{
    m_logger->debug(message);
}

void LoggingServiceImpl::info(const QString &message)
{
    m_logger->info(message);
}

void LoggingServiceImpl::warning(const QString &message, std::optional<foundation::LogError> error,
                                 const QString &stackTrace)
{
    // The stack trace is passed on even without an error, as this layer filters nothing.
    m_logger->warning(message, std::move(error), stackTrace);
}

void LoggingServiceImpl::error(const QString &message, std::optional<foundation::LogError> error,
                               const QString &stackTrace)
{
    m_logger->error(message, std::move(error), stackTrace);
}

void LoggingServiceImpl::handle(const foundation::LogError &error, const QString &stackTrace, const QString &message)
{
    m_logger->handle(error, stackTrace, message);
}

} // namespace tovrik
