#pragma once

#include "replivo/sync/async.h"
#include "replivo/sync/callback_connector.h"
#include "replivo/sync/sync_options.h"

#include "foundation/ordered_json.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace replivo {

class HttpResponseStream;

// The two requests of the sync client to the sync service, made with the connector's cached
// credentials on the calling thread's network access manager.
class SyncServiceRequests {
public:
    // The most bytes read of an answer with an error status, and of the write checkpoint's answer.
    static constexpr qsizetype kMaxErrorBodyBytes = 64 * 1024;
    static constexpr qsizetype kMaxWriteCheckpointBytes = 1024 * 1024;

    SyncServiceRequests(QNetworkAccessManager *client, CallbackConnector connector, SyncOptions options);

    // "<client>/1.7.0 <runtime>/<version> windows"
    static QByteArray userAgent();

    // POST "sync/stream" with `request` as its JSON body, cancelled as soon as one of
    // `cancelSignals` finishes. Answers the response once its head has arrived with status 200,
    // or nothing when `aborted()` says so by then. A 401 first has the main side drop and fetch
    // its credentials; any status but 200 fails with SyncResponseException.
    Async<std::shared_ptr<HttpResponseStream>> postStreamRequest(foundation::OrderedJson request, bool acceptBson,
                                                                 QList<QFuture<void>> cancelSignals, std::function<bool()> aborted);

    // GET "write-checkpoint2.json?client_id=<client id>": the service's write checkpoint. A 401
    // first has the main side fetch credentials again; any status but 200 fails with
    // SyncResponseException. Cancelled when `cancelSignal` finishes.
    Async<QString> getWriteCheckpoint(QString clientId, std::optional<QFuture<void>> cancelSignal = std::nullopt);

private:
    Async<PowerSyncCredentials> credentials();
    static void cancelWith(const std::shared_ptr<HttpResponseStream> &response, QFuture<void> signal);

    QNetworkAccessManager *m_client;
    CallbackConnector m_connector;
    SyncOptions m_options;
};

} // namespace replivo
