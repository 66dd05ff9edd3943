/*
 * Holds the sync service's endpoint and token, refuses an unusable endpoint at construction, and
 * builds request URLs from it.
 */
#include "replivo/sync/power_sync_credentials.h"

#include "replivo/sync/invalid_argument_error.h"

namespace replivo {

PowerSyncCredentials::PowerSyncCredentials(QString endpoint, QString token, std::optional<QString> userId,
                                           std::optional<foundation::DateTime> expiresAt)
    : m_endpoint(std::move(endpoint)), m_token(std::move(token)), m_userId(std::move(userId)), m_expiresAt(std::move(expiresAt))
{
    // Reads the member, as the parameter has been moved from.
    const QUrl url(m_endpoint, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        throw InvalidArgumentError(QStringLiteral("PowerSync endpoint must be a valid URL"), m_endpoint);
}

QUrl PowerSyncCredentials::endpointUri(const QString &relative) const
{
    // With the base path /a/, "b" gives /a/b; with /a it gives /b.
    return QUrl(m_endpoint).resolved(QUrl(relative));
}

QString PowerSyncCredentials::toString() const
{
    auto orNull = [](const std::optional<QString> &value) { return value.value_or(QStringLiteral("null")); };
    // One arg() call fills all three places in a single pass, so a "%2" inside the endpoint is not
    // taken for a placeholder.
    return QStringLiteral("PowerSyncCredentials<endpoint: %1 userId: %2 expiresAt: %3>")
        .arg(m_endpoint, orNull(m_userId), m_expiresAt ? m_expiresAt->toIsoString() : QStringLiteral("null"));
}

} // namespace replivo
