#pragma once

#include "tovrik/domain/status/refused_changes.h"
#include "tovrik/domain/status/upload_failures.h"
#include "tovrik/infrastructure/backend/backend_config.h"
#include "tovrik/infrastructure/backend/client/openapi.h"

#include "replivo/sync/power_sync_backend_connector.h"
#include "replivo/sync/shared_future.h"

#include "foundation/logging/logger.h"
#include "foundation/stream_controller.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tovrik {

// The application's side of the sync client: who is signed in (the user id and the organisation
// the user works in), the sync service's credentials for them (a token from GET "/auth/token"),
// and the upload of queued local changes to POST "/data". One lives in the dependency container.
// Besides the application logger it writes selected events to its own channel, the named logger
// "TovrikConnector" (kept, never printed). Main thread only; owned by a shared pointer.
class TovrikConnector : public replivo::PowerSyncBackendConnector {
public:
    // The access token for the sync service, or none.
    using TokenFetcher = std::function<QFuture<std::optional<QString>>()>;
    // Whether an upload may go now.
    using UploadGate = std::function<QFuture<bool>()>;

    // `powerSyncUrl` is the sync service's endpoint (POWERSYNC_URL). Without a token fetcher the
    // token comes from GET "/auth/token" of `openapi`.
    explicit TovrikConnector(OpenapiPtr openapi, QString powerSyncUrl = BackendConfig::kDefaultPowerSyncUrl, TokenFetcher tokenFetcher = {});

    // Stores the application logger; debug "TovrikConnector: logger set".
    void setLogger(foundation::LoggerPtr logger);
    // Stores the upload gate asked before every upload.
    void setCanUpload(UploadGate canUpload);
    // Stores the user and makes the connector authenticated.
    void setUserId(const QString &userId);
    void setSessionOrgId(const std::optional<QString> &organizationId);
    // Forgets the user, the organisation and the cached credentials and makes the connector
    // unauthenticated; a fetch still in flight neither refills the cache nor hands out its token.
    void clearCredentials();

    bool isAuthenticated() const { return m_authenticated; }
    const std::optional<QString> &userId() const { return m_userId; }
    const std::optional<QString> &sessionOrgId() const { return m_sessionOrgId; }
    const OpenapiPtr &openapi() const { return m_openapi; }
    // The named logger "TovrikConnector".
    const foundation::LoggerPtr &channel() const { return m_channel; }

    // None while unauthenticated; otherwise as the base class.
    QFuture<Credentials> getCredentialsCached() override;
    QFuture<Credentials> fetchCredentials() override;
    void invalidateCredentials() override;
    // Uploads the next queued transaction in one POST "/data": completes when it went up, was
    // refused for good, was not there or the gate held it back; fails when it must be tried again
    // (it then stays queued). A refused transaction is undone (undoRefusedTransaction) and
    // published (refusedChanges). One upload runs at a time: a call made while one runs shares
    // it, answering its outcome and sending nothing of its own. An upload runs to its end
    // whoever still waits for it.
    QFuture<void> uploadData(replivo::PowerSyncDatabase &database) override;

    // Every queued transaction the backend refuses for good, as it happens (main thread).
    foundation::Stream<RefusedChanges> refusedChanges() const { return m_refusals.stream(); }
    // The uploads failing in a row, from none at the start; back to none when one goes through
    // or the queue is empty (main thread).
    foundation::Stream<UploadFailures> uploadFailures() const { return m_failures.stream(); }

private:
    friend class TovrikConnectorUpload;

    void debug(const QString &line) const;
    void info(const QString &line) const;
    void warning(const QString &line) const;
    void error(const QString &line, std::exception_ptr failure = nullptr) const;

    OpenapiPtr m_openapi;
    QString m_powerSyncUrl;
    TokenFetcher m_tokenFetcher;
    UploadGate m_canUpload;
    foundation::LoggerPtr m_logger;
    foundation::LoggerPtr m_channel;
    std::optional<QString> m_userId;
    std::optional<QString> m_sessionOrgId;
    bool m_authenticated = false;
    replivo::SharedFuture<void> m_upload;
    foundation::StreamController<RefusedChanges> m_refusals;
    foundation::ValueSubject<UploadFailures> m_failures{UploadFailures{}};
};

using TovrikConnectorPtr = std::shared_ptr<TovrikConnector>;

} // namespace tovrik
