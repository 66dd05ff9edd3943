#include "tovrik/infrastructure/database/powersync/tovrik_connector.h"

namespace tovrik {

namespace {

foundation::LoggerPtr makeChannel()
{
    foundation::LoggerSettings settings;
    settings.useConsoleLogs = false;
    settings.maxHistoryItems = 200;
    return std::make_shared<foundation::Logger>(settings);
}

} // namespace

TovrikConnector::TovrikConnector(OpenapiPtr openapi) : m_openapi(std::move(openapi)), m_channel(makeChannel()) {}

void TovrikConnector::info(const QString &line) const
{
    if (m_logger)
        m_logger->info(line);
}

void TovrikConnector::setLogger(foundation::LoggerPtr logger)
{
    m_logger = std::move(logger);
    if (m_logger)
        m_logger->debug(QStringLiteral("TovrikConnector: logger set"));
}

void TovrikConnector::setUserId(const QString &userId)
{
    m_userId = userId;
    m_authenticated = true;
    info(QStringLiteral("TovrikConnector.setUserId(%1)").arg(userId));
    m_channel->info(QStringLiteral("User ID set: ") + userId);
}

void TovrikConnector::setSessionOrgId(const std::optional<QString> &organizationId)
{
    m_sessionOrgId = organizationId;
    info(QStringLiteral("TovrikConnector.setSessionOrgId(%1)").arg(organizationId.value_or(QStringLiteral("null"))));
}

void TovrikConnector::clearCredentials()
{
    m_userId.reset();
    m_sessionOrgId.reset();
    m_authenticated = false;
    info(QStringLiteral("TovrikConnector.clearCredentials()"));
    m_channel->info(QStringLiteral("Credentials cleared"));
}

} // namespace tovrik
