#pragma once

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QString>
#include <QTimer>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QNetworkReply;

namespace replivo {

// One HTTP request of the sync client, read as it arrives: the head, then the body in chunks.
// Lives on the thread of its network access manager. Failures of the transport are
// HttpClientException; cancel() makes it fail with RequestAbortedException; `idleLimit` ends a
// request that receives no byte for that long, and `totalLimit` one that has not finished in time
// (both as HttpClientException with `limitMessage`).
class HttpResponseStream : public QObject {
public:
    struct Limits {
        std::optional<std::chrono::milliseconds> idle;
        std::optional<std::chrono::milliseconds> total;
        QString message;
    };

    HttpResponseStream(QNetworkReply *reply, Limits limits);
    ~HttpResponseStream() override;

    // Finishes when the response's status and headers have arrived; fails when the request fails
    // before that.
    QFuture<void> head() const { return m_head.future(); }
    int statusCode() const;
    QString reasonPhrase() const;
    // The "content-type" header as sent.
    QByteArray contentType() const;

    // Delivers the body: every chunk as it arrives (those already received first), then `onEnd`
    // with nothing after a complete body or with the failure. `onEnd` always comes, once.
    void readBody(std::function<void(const QByteArray &)> onChunk, std::function<void(std::exception_ptr)> onEnd);
    // The whole body. A body above `maxBytes` fails with HttpClientException "<what> is larger
    // than <maxBytes> bytes" and the request is abandoned.
    QFuture<QByteArray> readAll(std::optional<qsizetype> maxBytes = std::nullopt, const QString &what = {});

    // Abandons the request; its body ends with RequestAbortedException.
    void cancel();

private:
    void headArrived();
    void readAvailable();
    void finished();
    std::exception_ptr failure() const;
    void touch();

    // The network access manager deletes its replies when it goes: this one may go first.
    QPointer<QNetworkReply> m_reply;
    Limits m_limits;
    QTimer m_idleTimer;
    QTimer m_totalTimer;
    mutable QPromise<void> m_head;
    bool m_headSettled = false;
    bool m_cancelled = false;
    bool m_overLimit = false;
    bool m_ended = false;
    std::exception_ptr m_endError;
    std::function<void(const QByteArray &)> m_onChunk;
    std::function<void(std::exception_ptr)> m_onEnd;
};

} // namespace replivo
