/*
 * Keeps the sign-in state of the sync connector and hands out the sync service's credentials for
 * it. setUserId opens the way: until it has run, the cached and the fresh lookup both answer none.
 * A fetch then asks the token fetcher and joins the token with the endpoint and the user id.
 * clearCredentials returns to the signed-out state. The same user and organisation are read by the
 * upload code, which also shares the failure count that is reset here.
 */
#include "tovrik/infrastructure/database/powersync/tovrik_connector.h"
#include "tovrik/infrastructure/database/powersync/sync_connection_providers.h"

namespace tovrik {

namespace {

foundation::LoggerPtr makeChannel()
{
    foundation::LoggerSettings settings;
    settings.useConsoleLogs = false;
    settings.maxHistoryItems = 200;
    return std::make_shared<foundation::Logger>(settings);
}

// GET "/auth/token": the answer's `token`, none for an answer without body (a failed status).
TovrikConnector::TokenFetcher tokenFromBackend(const OpenapiPtr &openapi)
{
    // The lambda holds its own copy of the pointer, so it does not depend on the connector. A
    // failed request passes through the continuation as a failed future.
    return [openapi] {
        return openapi->authTokenGet().then(QtFuture::Launch::Sync, [](const Response<AuthTokenGet_Response> &response) {
            return response.body ? response.body->token : std::nullopt;
        });
    };
}

} // namespace

// The fallback fetcher is built from m_openapi, since the parameter has already been moved from.
// This relies on m_openapi being declared before m_tokenFetcher.
TovrikConnector::TovrikConnector(OpenapiPtr openapi, QString powerSyncUrl, TokenFetcher tokenFetcher)
    : m_openapi(std::move(openapi)),
      m_powerSyncUrl(std::move(powerSyncUrl)),
      m_tokenFetcher(tokenFetcher ? std::move(tokenFetcher) : tokenFromBackend(m_openapi)),
      m_channel(makeChannel())
{
}

// Until setLogger has supplied a logger, lines sent through these helpers are dropped.
void TovrikConnector::debug(const QString &line) const
{
    if (m_logger)
        m_logger->debug(line);
}

void TovrikConnector::info(const QString &line) const
{
    if (m_logger)
        m_logger->info(line);
}

void TovrikConnector::warning(const QString &line) const
{
    if (m_logger)
        m_logger->warning(line);
}

// A null failure is passed as an empty optional, so the logger does not get an exception pointer
// with nothing in it.
void TovrikConnector::error(const QString &line, std::exception_ptr failure) const
{
    if (m_logger)
        m_logger->error(line, failure ? std::optional<foundation::LogError>(failure) : std::nullopt);
}

void TovrikConnector::setLogger(foundation::LoggerPtr logger)
{
    m_logger = std::move(logger);
    // Logged after the assignment, so the line reaches the new logger.
    debug(QStringLiteral("TovrikConnector: logger set"));
}

void TovrikConnector::setCanUpload(UploadGate canUpload)
{
    m_canUpload = std::move(canUpload);
    debug(QStringLiteral("TovrikConnector: canUpload callback set"));
}

void TovrikConnector::setUserId(const QString &userId)
{
    m_userId = userId;
    m_authenticated = true;
    info(QStringLiteral("TovrikConnector.setUserId(%1)").arg(userId));
    m_channel->info(QStringLiteral("User ID set: ") + userId);
}

// The upload filter keeps operations of this organisation even when its row is not in the local
// database.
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
    dropCredentials();
    // Signing out ends a run of failures. With 3 in a row a fresh zero is published; at 0 nothing
    // is sent.
    if (m_failures.value().inARow > 0)
        m_failures.add(UploadFailures{});
    info(QStringLiteral("TovrikConnector.clearCredentials()"));
    m_channel->info(QStringLiteral("Credentials cleared"));
}

// The check comes before the base class is asked, so its cache is not consulted while signed out.
QFuture<TovrikConnector::Credentials> TovrikConnector::getCredentialsCached()
{
    if (!m_authenticated)
        return QtFuture::makeReadyFuture(Credentials());
    return PowerSyncBackendConnector::getCredentialsCached();
}

// The user stays signed in, so the next request can fetch a new token.
void TovrikConnector::invalidateCredentials()
{
    PowerSyncBackendConnector::invalidateCredentials();
    info(QStringLiteral("TovrikConnector.invalidateCredentials()"));
    m_channel->info(QStringLiteral("Credentials invalidated - will fetch fresh JWT on next request"));
}

QFuture<TovrikConnector::Credentials> TovrikConnector::fetchCredentials()
{
    debug(QStringLiteral("TovrikConnector.fetchCredentials()"));
    if (!m_authenticated) {
        warning(QStringLiteral("TovrikConnector.fetchCredentials: User not authenticated"));
        m_channel->warning(QStringLiteral("User not authenticated"));
        return QtFuture::makeReadyFuture(Credentials());
    }
    // A weak pointer keeps a pending fetch from prolonging the connector's life. shared_from_this
    // needs the connector to be owned by a shared pointer.
    const std::weak_ptr<TovrikConnector> weak = std::static_pointer_cast<TovrikConnector>(shared_from_this());
    return m_tokenFetcher().then(QtFuture::Launch::Sync, [weak](const std::optional<QString> &token) -> Credentials {
        const auto self = weak.lock();
        if (!self)
            return std::nullopt;
        // A missing token answers none instead of failing the future.
        if (!token) {
            self->warning(QStringLiteral("TovrikConnector.fetchCredentials: Failed to fetch JWT"));
            self->m_channel->warning(QStringLiteral("Failed to fetch JWT"));
            return std::nullopt;
        }
        self->debug(QStringLiteral("TovrikConnector.fetchCredentials: JWT fetched successfully for userId=") +
                    self->m_userId.value_or(QStringLiteral("null")));
        // The endpoint is checked here: a bad POWERSYNC_URL fails the fetch.
        return replivo::PowerSyncCredentials(self->m_powerSyncUrl, *token, self->m_userId);
    });
}

foundation::Subscription listenToRefusedChanges(const std::shared_ptr<TovrikConnector> &connector, QObject *context,
                                                std::function<void(const RefusedChanges &)> onRefused)
{
    return connector->refusedChanges().listen(context, std::move(onRefused));
}

} // namespace tovrik
