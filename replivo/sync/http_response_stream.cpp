/*
 * Turns a QNetworkReply into a future for the head and a pair of callbacks for the body. The
 * reply's signals drive it: each arrival restarts the idle timer, settles the head once a status
 * is known and passes bytes on if a reader is set. Cancelling and running over a limit both set a
 * flag and abort the reply, so they end in finished() like a normal completion, where failure()
 * turns the flags into the outcome. A reader may come before or after that end, since the outcome
 * is kept for it.
 */
#include "replivo/sync/http_response_stream.h"

#include "replivo/sync/http_client_exception.h"

#include <QNetworkReply>

namespace replivo {

namespace {

// Errors of the transport itself, as opposed to an HTTP status the server chose to send.
bool isTransportError(QNetworkReply::NetworkError error)
{
    // HTTP statuses map to codes between these two ranges: a 404 is ContentNotFoundError, which
    // falls outside both, so its body is delivered like that of a 200. A refused connection falls
    // in the first range.
    return (error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied) ||
           (error >= QNetworkReply::ProtocolUnknownError && error <= QNetworkReply::ProtocolFailure);
}

} // namespace

HttpResponseStream::HttpResponseStream(QNetworkReply *reply, Limits limits) : m_reply(reply), m_limits(std::move(limits))
{
    m_head.start();
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        touch();
        headArrived();
    });
    connect(m_reply, &QNetworkReply::readyRead, this, [this] {
        touch();
        headArrived();
        readAvailable();
    });
    connect(m_reply, &QNetworkReply::finished, this, &HttpResponseStream::finished);

    auto overLimit = [this] {
        if (m_ended || !m_reply)
            return;
        // Set before the abort, which emits finished() from within the call, where failure() reads
        // the flag.
        m_overLimit = true;
        m_reply->abort();
    };
    if (m_limits.idle) {
        m_idleTimer.setSingleShot(true);
        m_idleTimer.setInterval(*m_limits.idle);
        connect(&m_idleTimer, &QTimer::timeout, this, overLimit);
        m_idleTimer.start();
    }
    if (m_limits.total) {
        m_totalTimer.setSingleShot(true);
        m_totalTimer.setInterval(*m_limits.total);
        connect(&m_totalTimer, &QTimer::timeout, this, overLimit);
        m_totalTimer.start();
    }
}

HttpResponseStream::~HttpResponseStream()
{
    // Disconnecting comes first, so that the abort's finished() does not call into an object being
    // destroyed. deleteLater keeps the reply alive when this runs inside one of its signals.
    if (m_reply) {
        m_reply->disconnect(this);
        if (!m_reply->isFinished())
            m_reply->abort();
        m_reply->deleteLater();
    }
    if (!m_headSettled)
        m_head.finish();
}

void HttpResponseStream::touch()
{
    // Starting an active timer again resets its countdown. Without an idle limit, or after the
    // end, the timer is inactive and stays so. The total timer is deliberately not extended by
    // arrivals.
    if (m_idleTimer.isActive())
        m_idleTimer.start();
}

int HttpResponseStream::statusCode() const
{
    return m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

QString HttpResponseStream::reasonPhrase() const
{
    return m_reply ? m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString() : QString();
}

QByteArray HttpResponseStream::contentType() const
{
    return m_reply ? m_reply->rawHeader("content-type") : QByteArray();
}

void HttpResponseStream::headArrived()
{
    // Both metaDataChanged and readyRead lead here, so repeated calls must not finish the promise
    // again. Without a status the head stays open until finished() settles it.
    if (m_headSettled || !m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return;
    m_headSettled = true;
    m_head.finish();
}

std::exception_ptr HttpResponseStream::failure() const
{
    // The own flags are checked before the reply's error, because an aborted reply reports a
    // cancelled operation, which counts as a transport error and would hide the real cause.
    if (m_cancelled)
        return std::make_exception_ptr(RequestAbortedException());
    if (m_overLimit)
        return std::make_exception_ptr(HttpClientException(m_limits.message));
    if (isTransportError(m_reply->error()) || !m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return std::make_exception_ptr(HttpClientException(m_reply->errorString()));
    return nullptr;
}

void HttpResponseStream::readAvailable()
{
    // With no reader yet the bytes stay in the reply, and readBody collects them later.
    if (!m_onChunk || m_ended)
        return;
    const QByteArray chunk = m_reply->readAll();
    if (!chunk.isEmpty())
        m_onChunk(chunk);
}

void HttpResponseStream::finished()
{
    if (m_ended)
        return;
    m_idleTimer.stop();
    m_totalTimer.stop();
    const std::exception_ptr error = failure();
    if (!m_headSettled) {
        m_headSettled = true;
        if (error)
            m_head.setException(error);
        m_head.finish();
    }
    // What arrived before a cut is sound: it is delivered before the failure.
    if (!m_cancelled)
        readAvailable();
    // Set only after the last read, since readAvailable does nothing once this is true.
    m_ended = true;
    m_endError = error;
    if (m_onEnd) {
        // Moved to a local, and the chunk callback dropped, so that the captures are released and
        // no member is touched after the call.
        auto onEnd = std::move(m_onEnd);
        m_onChunk = nullptr;
        onEnd(error);
    }
}

void HttpResponseStream::readBody(std::function<void(const QByteArray &)> onChunk, std::function<void(std::exception_ptr)> onEnd)
{
    m_onChunk = std::move(onChunk);
    m_onEnd = std::move(onEnd);
    if (!m_ended) {
        readAvailable();
        return;
    }
    // Finished before anyone read: what it holds, then its end.
    if (!m_cancelled && m_reply) {
        // Reads the reply directly because readAvailable refuses to once the stream has ended.
        const QByteArray rest = m_reply->readAll();
        if (!rest.isEmpty())
            m_onChunk(rest);
    }
    auto end = std::move(m_onEnd);
    m_onChunk = nullptr;
    end(m_endError);
}

QFuture<QByteArray> HttpResponseStream::readAll(std::optional<qsizetype> maxBytes, const QString &what)
{
    auto promise = std::make_shared<QPromise<QByteArray>>();
    promise->start();
    auto body = std::make_shared<QByteArray>();
    auto overLimit = std::make_shared<bool>(false);
    readBody(
        [this, body, promise, overLimit, maxBytes, what](const QByteArray &chunk) {
            // Chunks can still arrive until the deferred cancel runs; they are dropped.
            if (*overLimit)
                return;
            // The limit itself is allowed: with a maximum of 10 and 8 bytes held, a chunk of 2 is
            // appended, while a chunk of 3 makes 11 and fails.
            if (maxBytes && body->size() + chunk.size() > *maxBytes) {
                *overLimit = true;
                body->clear();
                promise->setException(std::make_exception_ptr(
                    HttpClientException(QStringLiteral("%1 is larger than %2 bytes").arg(what).arg(*maxBytes))));
                promise->finish();
                // Not from inside the reply's own signal.
                QTimer::singleShot(0, this, [this] { cancel(); });
                return;
            }
            body->append(chunk);
        },
             [promise, body, overLimit](std::exception_ptr error) {
                 // The promise was already finished with the size failure, so the end that
                 // cancel() brings must not settle it again.
                 if (*overLimit)
                     return;
                 if (error)
                     promise->setException(error);
                 else
                     promise->addResult(*body);
                 promise->finish();
             });
    return promise->future();
}

void HttpResponseStream::cancel()
{
    if (m_ended || m_cancelled || !m_reply)
        return;
    m_cancelled = true;
    m_reply->abort(); // reports finished() at once
}

} // namespace replivo
