/*
 * Sends the two requests of the sync loop: the long-lived sync stream and the short write
 * checkpoint query. Both take the cached credentials, wrap the reply in an HttpResponseStream, tie
 * it to the cancel signals and wait for the response head. Status 200 yields the open stream or
 * the checkpoint; another status has its body read and thrown as a SyncResponseException, and a
 * 401 makes the connector fetch credentials before that. The network manager is borrowed and must
 * outlive the requests.
 */
#include "replivo/sync/sync_service_requests.h"

#include "replivo/sync/credentials_exception.h"
#include "replivo/sync/http_client_exception.h"
#include "replivo/sync/http_response_stream.h"
#include "replivo/sync/json_fields.h"
#include "replivo/sync/sync_response_exception.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QUrl>

namespace replivo {

namespace {

QNetworkRequest request(const QUrl &url, const PowerSyncCredentials &credentials)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // A redirect is not followed, so the token is not carried to another address; the 3xx status
    // comes back and is treated as an error like any status but 200.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("Authorization", "Token " + credentials.token().toUtf8());
    request.setRawHeader("User-Agent", SyncServiceRequests::userAgent());
    return request;
}

std::shared_ptr<HttpResponseStream> stream(QNetworkReply *reply, HttpResponseStream::Limits limits)
{
    // Deleted on its thread's event loop: it may end inside one of its own callbacks.
    return std::shared_ptr<HttpResponseStream>(new HttpResponseStream(reply, std::move(limits)),
                                               [](HttpResponseStream *response) { response->deleteLater(); });
}

// Fractions are kept: 60000 ms gives "60" and 1500 ms gives "1.5".
QString seconds(std::chrono::milliseconds duration)
{
    return QString::number(double(duration.count()) / 1000.0);
}

} // namespace

SyncServiceRequests::SyncServiceRequests(QNetworkAccessManager *client, CallbackConnector connector, SyncOptions options)
    : m_client(client), m_connector(std::move(connector)), m_options(options)
{
}

QByteArray SyncServiceRequests::userAgent()
{
    static const QByteArray value = [] {
        // Takes the first run of plain version characters, so "6.4-rc" becomes "6.4" and the agent
        // reads "replivo/1.7.0 qt/6.4 windows". Built once, on first use.
        const QString version = QRegularExpression(QStringLiteral("[A-Za-z0-9_.]+")).match(QString::fromLatin1(qVersion())).captured();
        return QByteArray("replivo/1.7.0 qt") + (version.isEmpty() ? QByteArray() : "/" + version.toLatin1()) + " windows";
    }();
    return value;
}

// Having no credentials is a failure here, so callers can use the result unchecked.
Async<PowerSyncCredentials> SyncServiceRequests::credentials()
{
    const std::optional<PowerSyncCredentials> credentials = co_await m_connector.getCredentialsCached();
    if (!credentials)
        throw CredentialsException(QStringLiteral("Not logged in"));
    co_return *credentials;
}

// Yields null when `aborted` reports true once the head has arrived, so the caller has to check
// for it. The parameters are taken by value because the coroutine outlives the call that started
// it, and references could dangle across its waits.
Async<std::shared_ptr<HttpResponseStream>> SyncServiceRequests::postStreamRequest(foundation::OrderedJson body, bool acceptBson,
                                                                                  QList<QFuture<void>> cancelSignals,
                                                                                  std::function<bool()> aborted)
{
    const PowerSyncCredentials credentials = co_await this->credentials();
    // A signal may have fired while the credentials were fetched; then the request is not sent at
    // all.
    for (const QFuture<void> &signal : cancelSignals) {
        if (signal.isFinished())
            throw RequestAbortedException();
    }
    QNetworkRequest post = request(credentials.endpointUri(QStringLiteral("sync/stream")), credentials);
    post.setRawHeader("Accept", acceptBson ? "application/vnd.powersync.bson-stream;q=0.9,application/x-ndjson;q=0.8" : "application/x-ndjson");
    // Limits only the silence between bytes, since a healthy stream may stay open indefinitely.
    const std::shared_ptr<HttpResponseStream> response =
        stream(m_client->post(post, QByteArray::fromStdString(body.dump())),
               {m_options.streamIdleTimeout, std::nullopt,
                QStringLiteral("The sync service sent nothing for %1 s").arg(seconds(m_options.streamIdleTimeout))});
    for (const QFuture<void> &signal : cancelSignals)
        cancelWith(response, signal);

    co_await response->head();
    if (aborted())
        co_return nullptr;
    const int status = response->statusCode();
    // Awaited before the error body is read. If the fetch itself fails, its error is thrown
    // instead of the 401.
    if (status == 401)
        co_await m_connector.prefetchCredentials(true);
    if (status == 200)
        co_return response;
    // The size cap keeps an oversized error answer from filling the memory.
    const QByteArray errorBody = co_await response->readAll(kMaxErrorBodyBytes, QStringLiteral("The sync service's error answer"));
    throw SyncResponseException::fromResponse(status, response->reasonPhrase(), errorBody);
}

void SyncServiceRequests::cancelWith(const std::shared_ptr<HttpResponseStream> &response, QFuture<void> signal)
{
    // The signals fire on this thread (the loop's), where the response lives.
    std::weak_ptr<HttpResponseStream> weak = response;
    // The weak pointer keeps a long-lived signal from holding on to finished responses. As then()
    // takes the single continuation of a future, a signal shared by several responses would reach
    // only the last one.
    signal.then(QtFuture::Launch::Sync, [weak](QFuture<void>) {
        if (auto live = weak.lock())
            live->cancel();
    });
}

Async<QString> SyncServiceRequests::getWriteCheckpoint(QString clientId, std::optional<QFuture<void>> cancelSignal)
{
    const PowerSyncCredentials credentials = co_await this->credentials();
    // The client id is percent-encoded before the reference is parsed and resolved.
    const QString relative =
        QStringLiteral("write-checkpoint2.json?client_id=") + QString::fromLatin1(QUrl::toPercentEncoding(clientId));
    // Limits the total time instead of the silence, as this answer is short and the upload lock is
    // held meanwhile.
    const std::shared_ptr<HttpResponseStream> response =
        stream(m_client->get(request(credentials.endpointUri(relative), credentials)),
               {std::nullopt, m_options.writeCheckpointTimeout,
                QStringLiteral("The write checkpoint request took longer than %1 s").arg(seconds(m_options.writeCheckpointTimeout))});
    if (cancelSignal)
        cancelWith(response, *cancelSignal);
    co_await response->head();
    // The body is read for every status, with a cap of its own for a good answer and for an error.
    const int status = response->statusCode();
    QByteArray body;
    if (status == 200)
        body = co_await response->readAll(kMaxWriteCheckpointBytes, QStringLiteral("The write checkpoint answer"));
    else
        body = co_await response->readAll(kMaxErrorBodyBytes, QStringLiteral("The sync service's error answer"));
    if (status == 401)
        co_await m_connector.prefetchCredentials(false);
    if (status != 200)
        throw SyncResponseException::fromResponse(status, response->reasonPhrase(), body);
    // Parsed without exceptions, so that broken JSON and JSON that is not an object end in the
    // same error below.
    const foundation::OrderedJson json = foundation::OrderedJson::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        throw std::invalid_argument("The write checkpoint answer is not a JSON object");
    // The body {"data":{"write_checkpoint":"12"}} yields "12".
    co_return json_fields::requiredString(json_fields::requiredObject(json, "data"), "write_checkpoint");
}

} // namespace replivo
