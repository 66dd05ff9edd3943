#pragma once

#include "foundation/ordered_json.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

#include <optional>
#include <utility>

namespace testsupport {

// One request as a loopback server received it.
struct RecordedRequest {
    QByteArray method;
    QString path;
    QString query;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The first value of a header (names without regard to case), or none.
    std::optional<QByteArray> header(QByteArrayView name) const;
    // The body as JSON (null when it is not JSON).
    foundation::OrderedJson json() const;
};

// The requests a server received, in order. Safe to use from any thread.
class RequestLog {
public:
    void append(RecordedRequest request);
    QList<RecordedRequest> all() const;
    // Those for one path (and method, when given).
    QList<RecordedRequest> to(const QString &path, QByteArrayView method = {}) const;
    qsizetype count(const QString &path) const { return to(path).size(); }
    qsizetype size() const;
    void clear();

private:
    mutable QMutex m_mutex;
    QList<RecordedRequest> m_requests;
};

} // namespace testsupport
