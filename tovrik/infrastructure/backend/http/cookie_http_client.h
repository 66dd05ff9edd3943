#pragma once

#include "tovrik/infrastructure/backend/http/http_client.h"
#include "tovrik/infrastructure/backend/http/persistent_cookie_jar.h"

#include "foundation/logging/logger.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace tovrik {

struct CookieHttpClientOptions {
    // Longest wait for an answer's status line and headers; the body has no limit.
    std::chrono::milliseconds headTimeout{10'000};
    // Longest wait for the whole exchange, redirects and body included: a server that stops
    // mid-body must not keep a caller (sign-out) waiting for good.
    std::chrono::milliseconds exchangeTimeout{60'000};
    int maxRedirects = 5;
};

// The HTTP client under the REST client. It keeps the backend's cookies in a persistent jar,
// sends them and the `Origin` header with every request, bounds the wait for an answer's head,
// reads every answer in full, turns a bare "null" answer into an empty one, stores every cookie an
// answer sets (whatever its status) and logs each exchange without cookie values or success bodies.
//
// Qt's own cookie handling and redirects are off. The client follows at most `maxRedirects`
// redirects itself, and only to the same origin (scheme, host and port), taking the cookies for
// each hop from the jar; a redirect elsewhere (or one too many) is answered as received. TLS
// errors fail the request; they are never ignored.
//
// Lives on the thread that made it (its network manager's thread); call it only there.
class CookieHttpClient final : public HttpClient {
public:
    using Options = CookieHttpClientOptions;

    // The jar lives in "<appDataFolder>/.cookies/"; the application-data folder
    // (QStandardPaths::AppDataLocation) when none is given.
    static QFuture<std::shared_ptr<CookieHttpClient>> create(const QString &origin, foundation::LoggerPtr logger,
                                                             const QString &appDataFolder = {}, Options options = {});

    CookieHttpClient(QString origin, foundation::LoggerPtr logger, QString cookieDirectory, Options options);
    ~CookieHttpClient() override;

    // Completes with the answer, of any status; fails with TimeoutException("Request timed out")
    // when the head is late, SocketException when the connection fails, HttpClientException on
    // any other failure without an answer.
    QFuture<HttpResponse> send(HttpRequest request) override;

    // Forgets every cookie, in memory and on disk.
    QFuture<void> clearCookies();

    // Closes the connections (the next request opens new ones). Requests still running fail with
    // HttpClientException and are let go at once: nothing of them runs afterwards.
    void close();

    const QString &origin() const { return m_origin; }
    const QString &cookieDirectory() const { return m_jar.directory(); }

private:
    struct Exchange;
    void sendHop(const std::shared_ptr<Exchange> &exchange);
    void onFinished(const std::shared_ptr<Exchange> &exchange, QNetworkReply *reply, bool timedOut);
    void storeCookies(const HttpResponse &response);
    void logExchange(const HttpResponse &response) const;

    const QString m_origin;
    const foundation::LoggerPtr m_logger;
    const Options m_options;
    PersistentCookieJar m_jar;
    std::unique_ptr<QNetworkAccessManager> m_network;
    // The exchanges sent and perhaps not settled yet (settled ones leave on the next send).
    std::vector<std::weak_ptr<Exchange>> m_running;
    // Receives the replies' signals; destroyed before the network manager, so no reply reaches a
    // client that is going away.
    std::unique_ptr<QObject> m_context;
};

using CookieHttpClientPtr = std::shared_ptr<CookieHttpClient>;

} // namespace tovrik
