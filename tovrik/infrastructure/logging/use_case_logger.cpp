/*
 * Holds the non-template part of the use case logger, which forwards info lines.
 */
#include "tovrik/infrastructure/logging/use_case_logger.h"

namespace tovrik {

UseCaseLogger::UseCaseLogger(LoggingServicePtr service) : m_service(std::move(service)) {}

void UseCaseLogger::info(const QString &message) const
{
    m_service->info(message);
}

} // namespace tovrik
