#pragma once

#include "foundation/date_time.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace replivo {

// The credentials of the sync service: its base URL, an access token sent as "Token <token>",
// and the signed-in user. The text form never shows the token, so credentials can be logged.
class PowerSyncCredentials {
public:
    // Throws InvalidArgumentError "PowerSync endpoint must be a valid URL" unless the endpoint
    // parses as a URL with the scheme http or https and a host.
    PowerSyncCredentials(QString endpoint, QString token, std::optional<QString> userId = std::nullopt,
                         std::optional<foundation::DateTime> expiresAt = std::nullopt);

    const QString &endpoint() const { return m_endpoint; }
    const QString &token() const { return m_token; }
    const std::optional<QString> &userId() const { return m_userId; }
    const std::optional<foundation::DateTime> &expiresAt() const { return m_expiresAt; }

    // `relative` resolved against the endpoint by RFC 3986: appended to a path ending in "/",
    // replacing the last segment of a path that does not.
    QUrl endpointUri(const QString &relative) const;

    // "PowerSyncCredentials<endpoint: … userId: … expiresAt: …>"
    QString toString() const;

    friend bool operator==(const PowerSyncCredentials &, const PowerSyncCredentials &) = default;

private:
    QString m_endpoint;
    QString m_token;
    std::optional<QString> m_userId;
    std::optional<foundation::DateTime> m_expiresAt;
};

} // namespace replivo
