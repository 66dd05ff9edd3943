#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <optional>
#include <utility>

namespace tovrik {

// Header lines in order; names compare without regard to case.
class HttpHeaders {
public:
    using Line = std::pair<QByteArray, QByteArray>;

    // The first value of `name`, or none.
    std::optional<QByteArray> value(QByteArrayView name) const;
    // Every value of `name`, in order.
    QList<QByteArray> values(QByteArrayView name) const;
    bool contains(QByteArrayView name) const { return value(name).has_value(); }
    // Replaces every line of `name` with one line.
    void set(const QByteArray &name, const QByteArray &value);
    void add(const QByteArray &name, const QByteArray &value) { m_lines.append({name, value}); }
    void remove(QByteArrayView name);
    const QList<Line> &lines() const { return m_lines; }

private:
    QList<Line> m_lines;
};

// One request as the HTTP client sends it. A request without a body has an empty `body`.
struct HttpRequest {
    QByteArray method;
    QUrl url;
    HttpHeaders headers;
    QByteArray body;
};

// One answer, read in full. `request` is the request that this answer answers (after redirects,
// the last one sent).
struct HttpResponse {
    int statusCode = 0;
    QByteArray reasonPhrase;
    HttpHeaders headers;
    QByteArray body;
    HttpRequest request;

    bool isSuccessful() const { return statusCode >= 200 && statusCode < 300; }
};

// An answer's text as it may go into a log record: at most `limit` characters, and when cut, how
// many were left out. Error answers can be megabytes; the log page and crash reports keep records.
QString logExcerpt(const QString &text, qsizetype limit = 2048);

} // namespace tovrik
