#pragma once

#include "tovrik/infrastructure/backend/client/openapi.h"

#include "foundation/logging/logger.h"

#include <QString>

#include <memory>
#include <optional>

namespace tovrik {

// The application's side of the sync client's connector: who is signed in (the user id and the
// organisation the user works in) and whether credentials may be fetched for them. One lives in
// the dependency container. Besides the application logger it writes selected events to its own
// channel, the named logger "TovrikConnector" (kept, never printed). Main thread only.
class TovrikConnector {
public:
    explicit TovrikConnector(OpenapiPtr openapi);

    // Stores the application logger; debug "TovrikConnector: logger set".
    void setLogger(foundation::LoggerPtr logger);
    // Stores the user and makes the connector authenticated.
    void setUserId(const QString &userId);
    void setSessionOrgId(const std::optional<QString> &organizationId);
    // Forgets the user and the organisation and makes the connector unauthenticated.
    void clearCredentials();

    bool isAuthenticated() const { return m_authenticated; }
    const std::optional<QString> &userId() const { return m_userId; }
    const std::optional<QString> &sessionOrgId() const { return m_sessionOrgId; }
    const OpenapiPtr &openapi() const { return m_openapi; }
    // The named logger "TovrikConnector".
    const foundation::LoggerPtr &channel() const { return m_channel; }

private:
    void info(const QString &line) const;

    OpenapiPtr m_openapi;
    foundation::LoggerPtr m_logger;
    foundation::LoggerPtr m_channel;
    std::optional<QString> m_userId;
    std::optional<QString> m_sessionOrgId;
    bool m_authenticated = false;
};

using TovrikConnectorPtr = std::shared_ptr<TovrikConnector>;

} // namespace tovrik
