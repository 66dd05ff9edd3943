/*
 * Sends HTTP requests through Qt's network manager while keeping cookies and redirects in its own
 * hands. send() opens an Exchange, and sendHop() adds origin and cookies and starts one network
 * reply. onFinished() then stores the answer's cookies and either starts the next hop or settles
 * the promise. The Exchange carries the request, the redirect budget and the timeout flag from hop
 * to hop and is settled exactly once, by an answer, a failure, a time-out, close() or its own
 * destruction.
 */
#include "tovrik/infrastructure/backend/http/cookie_http_client.h"

#include "tovrik/core/timeout_exception.h"
#include "foundation/futures.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QStandardPaths>
#include <QPointer>
#include <QTimer>

#include <exception>
#include <utility>

namespace tovrik {

namespace {

QString cookieFolderIn(const QString &appDataFolder)
{
    // An empty folder selects the platform's application data location; "/data/app" gives
    // "/data/app/.cookies".
    const QString base = appDataFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : appDataFolder;
    return QDir(base).filePath(QStringLiteral(".cookies"));
}

int effectivePort(const QUrl &url)
{
    const bool secure = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    return url.port(secure ? 443 : 80);
}

// All three parts must agree, so a step from http to https on the same host counts as another
// origin.
bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
           && effectivePort(a) == effectivePort(b);
}

bool isRedirect(int status)
{
    // Other 3xx statuses, such as 304, are not hops and go to the caller as answers.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The request of the next hop: 303, and 301/302 after anything but GET or HEAD, continue as a GET
// without body; 307 and 308 repeat the request.
HttpRequest redirected(const HttpRequest &previous, int status, const QUrl &target)
{
    // The copy still holds the last hop's Origin and Cookie headers; sendHop() sets or removes
    // them anew.
    HttpRequest next = previous;
    next.url = target;
    // A POST answered with 302 goes on as a GET without body, while one answered with 307 is sent
    // again in full. A HEAD stays a HEAD, even after 303.
    const bool keepsMethod = status == 307 || status == 308 || previous.method == "GET" || previous.method == "HEAD";
    if (!keepsMethod) {
        next.method = "GET";
        next.body.clear();
        // These two described the body that was just dropped.
        next.headers.remove("Content-Type");
        next.headers.remove("Content-Length");
    }
    return next;
}

// Splits failures by what the caller can conclude: the listed codes mean the server was not
// reached or the connection was lost and give a SocketException, the rest an HttpClientException.
std::exception_ptr transportFailure(QNetworkReply::NetworkError error, const QString &message)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    // The server could not be reached securely: a network failure to the caller, not an unknown one.
    case QNetworkReply::SslHandshakeFailedError:
        return std::make_exception_ptr(SocketException(message.toStdString()));
    default:
        return std::make_exception_ptr(HttpClientException(message.toStdString()));
    }
}

} // namespace

// The state of one send() over all its hops. The finished connection of the current reply owns it;
// the timer and m_running only watch it through weak pointers.
struct CookieHttpClient::Exchange {
    QPromise<HttpResponse> promise;
    HttpRequest request;
    int redirectsLeft = 0;
    bool settled = false;
    bool timedOut = false;
    // Becomes null when the reply is deleted, so the timer and close() cannot reach a dead one.
    QPointer<QNetworkReply> reply; // of the current hop

    // If the last owner goes without an answer, the caller gets an exception; an unfinished
    // QPromise would merely cancel its future.
    ~Exchange() { failClosed(); }
    void failClosed() { fail(std::make_exception_ptr(HttpClientException("The HTTP client was closed during the request"))); }
    void fail(std::exception_ptr error)
    {
        if (settled)
            return;
        // Set before the promise finishes, since finishing runs synchronous continuations that may
        // call back into the client.
        settled = true;
        promise.setException(std::move(error));
        promise.finish();
    }
    void succeed(HttpResponse response)
    {
        if (settled)
            return;
        settled = true;
        promise.addResult(std::move(response));
        promise.finish();
    }
};

QFuture<std::shared_ptr<CookieHttpClient>> CookieHttpClient::create(const QString &origin, foundation::LoggerPtr logger,
                                                                    const QString &appDataFolder, Options options)
{
    const QString directory = cookieFolderIn(appDataFolder);
    if (logger)
        logger->debug(QStringLiteral("[CookieHttpClient] Initialized with storage: ") + directory + u'/');
    // Nothing here waits; the future is already finished when it is returned.
    return QtFuture::makeReadyFuture(std::make_shared<CookieHttpClient>(origin, std::move(logger), directory, options));
}

CookieHttpClient::CookieHttpClient(QString origin, foundation::LoggerPtr logger, QString cookieDirectory, Options options)
    : m_origin(std::move(origin)),
      m_logger(std::move(logger)),
      m_options(options),
      m_jar(std::move(cookieDirectory), m_logger),
      m_network(std::make_unique<QNetworkAccessManager>()),
      m_context(std::make_unique<QObject>())
{
    // Qt must not follow redirects itself, or the cookies set by the redirecting answer would miss
    // the jar and the next hop.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

CookieHttpClient::~CookieHttpClient()
{
    // Replies still running are aborted with the network manager; their exchanges fail.
    m_context.reset();
    // The context went first and took the finished connections with it, so replies that end here
    // cannot call onFinished() on a client being destroyed. Exchanges released with those
    // connections fail through their destructor.
    m_network.reset();
}

QFuture<HttpResponse> CookieHttpClient::send(HttpRequest request)
{
    auto exchange = std::make_shared<Exchange>();
    // Drops settled and vanished exchanges on each send, so the list does not grow with the number
    // of requests.
    std::erase_if(m_running, [](const std::weak_ptr<Exchange> &sent) {
        const std::shared_ptr<Exchange> running = sent.lock();
        return !running || running->settled;
    });
    m_running.push_back(exchange);
    exchange->request = std::move(request);
    exchange->redirectsLeft = m_options.maxRedirects;
    exchange->promise.start();
    QFuture<HttpResponse> future = exchange->promise.future();
    // Weak, so that the pending timer does not keep a finished exchange and its body in memory
    // until the limit is reached.
    const std::weak_ptr<Exchange> watched = exchange;
    // Limits the whole exchange, redirects included, and is not restarted by a hop. Bound to the
    // context, it does not fire after the client is gone.
    QTimer::singleShot(m_options.exchangeTimeout, m_context.get(), [watched] {
        const std::shared_ptr<Exchange> running = watched.lock();
        if (!running || running->settled)
            return;
        // Must precede abort(), which can emit finished at once; onFinished() reads the flag to
        // tell a time-out from a network failure.
        running->timedOut = true;
        if (running->reply)
            running->reply->abort(); // settles through onFinished
    });
    sendHop(exchange);
    return future;
}

// Sends the exchange's current request. It runs once for send() and again for each followed
// redirect, so it must set every header that depends on the URL afresh.
void CookieHttpClient::sendHop(const std::shared_ptr<Exchange> &exchange)
{
    HttpRequest &request = exchange->request;
    request.headers.set("Origin", m_origin.toUtf8());
    const QString path = request.url.path();
    // Looked up for each hop, because the previous answer may have stored cookies and the new path
    // may match others.
    const QList<StoredCookie> cookies = m_jar.cookiesFor(request.url);
    if (cookies.isEmpty()) {
        m_logger->debug(QStringLiteral("[CookieHttpClient] No cookies to send for ") + path);
        // Removes a Cookie header carried over from the previous hop.
        request.headers.remove("Cookie");
    } else {
        QStringList names;
        QStringList pairs;
        for (const StoredCookie &cookie : cookies) {
            names.append(cookie.name);
            pairs.append(cookie.name + u'=' + cookie.value);
        }
        // Only the names are logged, not the values.
        m_logger->debug(QStringLiteral("[CookieHttpClient] Sending cookies: ") + names.join(QStringLiteral(", "))
                        + QStringLiteral(" for ") + path);
        request.headers.set("Cookie", pairs.join(QStringLiteral("; ")).toUtf8());
    }

    QNetworkRequest networkRequest(request.url);
    for (const auto &[name, value] : request.headers.lines())
        networkRequest.setRawHeader(name, value);
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Manual on both sides keeps Qt's own cookie handling out, leaving m_jar as the one source of
    // cookies.
    networkRequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    networkRequest.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // Each request goes to the server, and no answer is written to a cache.
    networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    networkRequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);

    // A POST without body still says so, or servers may wait for one or refuse the request.
    const bool bodyMethod = request.method == "POST" || request.method == "PUT" || request.method == "PATCH";
    if (bodyMethod && request.body.isEmpty())
        networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, 0);
    // An empty POST, PUT or PATCH still takes the overload with data, so it is sent as a request
    // with an empty body.
    QNetworkReply *reply = request.body.isEmpty() && !bodyMethod
                               ? m_network->sendCustomRequest(networkRequest, request.method)
                               : m_network->sendCustomRequest(networkRequest, request.method, request.body);
    exchange->reply = reply;
    // A child of the reply, so it is deleted with it. It limits only the wait for this hop's
    // headers.
    auto *headTimer = new QTimer(reply);
    headTimer->setSingleShot(true);
    // Belongs to this hop alone, unlike the flag in the exchange, so onFinished() can name the
    // limit that was hit.
    auto timedOut = std::make_shared<bool>(false);
    QObject::connect(headTimer, &QTimer::timeout, reply, [reply, timedOut] {
        *timedOut = true;
        reply->abort();
    });
    // Once headers arrive, only the exchange limit still bounds the time the body may take.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, headTimer, &QTimer::stop);
    // This capture keeps the exchange alive while the hop is under way.
    QObject::connect(reply, &QNetworkReply::finished, m_context.get(), [this, exchange, reply, timedOut] {
        // Deferred, because the reply is still emitting the signal that led here.
        reply->deleteLater();
        onFinished(exchange, reply, *timedOut);
    });
    headTimer->start(m_options.headTimeout);
}

void CookieHttpClient::onFinished(const std::shared_ptr<Exchange> &exchange, QNetworkReply *reply, bool timedOut)
{
    // Checked before the reply's error, since an aborted reply reports a cancellation that would
    // otherwise pass for an HttpClientException.
    if (timedOut || exchange->timedOut) {
        // When both limits were hit, the one of the whole exchange is reported.
        const auto limit = exchange->timedOut ? m_options.exchangeTimeout : m_options.headTimeout;
        exchange->fail(std::make_exception_ptr(TimeoutException(QStringLiteral("Request timed out"), limit)));
        return;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A 404 comes with a valid status and ContentNotFoundError, which lies above the bound, and
    // passes as an answer; a refused connection has no status and fails.
    const QNetworkReply::NetworkError error = reply->error();
    // Errors from ContentAccessDenied on stand for an HTTP status, which is an answer like any other.
    if (error != QNetworkReply::NoError && (!status.isValid() || error < QNetworkReply::ContentAccessDenied)) {
        exchange->fail(transportFailure(error, reply->errorString()));
        return;
    }

    HttpResponse response;
    response.statusCode = status.toInt();
    response.reasonPhrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    for (const auto &[name, value] : reply->rawHeaderPairs()) {
        // The network layer joins repeated Set-Cookie lines with line breaks; keep them apart.
        if (name.compare("set-cookie", Qt::CaseInsensitive) == 0) {
            // One header entry per cookie lets storeCookies() parse them one at a time.
            for (const QByteArray &line : value.split('\n'))
                response.headers.add(name, line);
        } else {
            response.headers.add(name, value);
        }
    }
    response.body = reply->readAll();
    // A body of exactly these four bytes counts as empty, so response conversion reports no body
    // instead of a type error for a record.
    if (response.body == "null")
        response.body.clear();
    // The request of this hop, not of the first one; storeCookies() takes the cookie's URL from
    // it.
    response.request = exchange->request;

    logExchange(response);
    // Before the redirect check, so a cookie set by a redirecting answer is already in the jar
    // when the next hop is sent.
    storeCookies(response);

    const std::optional<QByteArray> location = response.headers.value("Location");
    // With no redirects left, or with a target that is invalid or elsewhere, the 3xx answer itself
    // goes to the caller.
    if (isRedirect(response.statusCode) && location && exchange->redirectsLeft > 0) {
        const QUrl target = exchange->request.url.resolved(QUrl::fromEncoded(*location));
        // Staying on one origin keeps the request's headers and body from being passed to another
        // server.
        if (target.isValid() && sameOrigin(target, exchange->request.url)) {
            --exchange->redirectsLeft;
            exchange->request = redirected(exchange->request, response.statusCode, target);
            // The new hop gets a fresh header timer, while the exchange timer keeps running.
            sendHop(exchange);
            return;
        }
    }
    exchange->succeed(std::move(response));
}

void CookieHttpClient::logExchange(const HttpResponse &response) const
{
    const QString head = QStringLiteral("[CookieHttpClient] ") + QString::fromLatin1(response.request.method) + u' '
                         + response.request.url.path();
    // Redirects are logged here as well, one record for each hop.
    if (response.statusCode < 400) {
        m_logger->debug(head + QStringLiteral(" → ") + QString::number(response.statusCode));
    } else {
        // The body itself goes once into the log, cut, with the "HTTP Error" record.
        m_logger->error(head + QStringLiteral(" failed\nStatus: ") + QString::number(response.statusCode)
                        + QStringLiteral("\nBody: %1 bytes").arg(response.body.size()));
    }
}

void CookieHttpClient::storeCookies(const HttpResponse &response)
{
    const QUrl &url = response.request.url;
    for (const QByteArray &line : response.headers.values("Set-Cookie")) {
        if (line.trimmed().isEmpty())
            continue;
        const auto parsed = parseSetCookie(line, url);
        // A cookie that cannot be parsed or saved costs only a warning: the remaining cookies are
        // still handled and the exchange still succeeds.
        if (parsed.isLeft()) {
            m_logger->warning(QStringLiteral("[CookieHttpClient] Failed to parse cookie: ") + parsed.left());
            continue;
        }
        try {
            m_jar.save(parsed.right());
        } catch (const std::exception &e) {
            m_logger->warning(QStringLiteral("[CookieHttpClient] Failed to parse cookie: ") + QString::fromUtf8(e.what()));
            continue;
        }
        m_logger->debug(QStringLiteral("[CookieHttpClient] Saved cookie: ") + parsed.right().name + QStringLiteral(" from ")
                        + url.path());
    }
}

// A failure to clear is delivered through the future and not thrown. Exchanges still running may
// store new cookies afterwards.
QFuture<void> CookieHttpClient::clearCookies()
{
    try {
        m_jar.clear();
    } catch (...) {
        return foundation::failedFuture<void>(std::current_exception());
    }
    m_logger->debug(QStringLiteral("[CookieHttpClient] All cookies cleared"));
    return QtFuture::makeReadyFuture();
}

// Fails the running exchanges but keeps the network manager, so a later send() still works.
void CookieHttpClient::close()
{
    // The list is emptied first, because a failing exchange can run a continuation that calls
    // send() and adds to m_running during the loop.
    for (const std::weak_ptr<Exchange> &sent : std::exchange(m_running, {})) {
        const std::shared_ptr<Exchange> running = sent.lock();
        if (!running || running->settled)
            continue;
        // The reply goes first, with its connection to this client and the exchange it holds, so
        // that what the failure starts finds the client idle.
        if (QNetworkReply *reply = running->reply) {
            // Without this, abort() would lead into onFinished(). The exchange survives the loss
            // of its connection through the local pointer.
            QObject::disconnect(reply, nullptr, m_context.get(), nullptr);
            reply->abort();
            delete reply;
        }
        running->failClosed();
    }
    // Idle connections go too, so the next request opens a new one.
    m_network->clearConnectionCache();
}

} // namespace tovrik
