/*
 * Looks up headers and JSON in one recorded request, and keeps the list of requests behind a
 * mutex, since server threads append while the test thread reads.
 */
#include "support/backend/recorded_request.h"

namespace testsupport {

std::optional<QByteArray> RecordedRequest::header(QByteArrayView name) const
{
    for (const auto &[key, value] : headers) {
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    // None means the header was absent; a header sent without a value gives an empty byte array
    // instead.
    return std::nullopt;
}

foundation::OrderedJson RecordedRequest::json() const
{
    const auto parsed = foundation::parseJson(body);
    return parsed.isRight() ? parsed.right() : foundation::OrderedJson();
}

void RequestLog::append(RecordedRequest request)
{
    QMutexLocker lock(&m_mutex);
    m_requests.append(std::move(request));
}

QList<RecordedRequest> RequestLog::all() const
{
    // The caller gets a list of its own, so it can go through it without the lock while more
    // requests arrive.
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

QList<RecordedRequest> RequestLog::to(const QString &path, QByteArrayView method) const
{
    QMutexLocker lock(&m_mutex);
    QList<RecordedRequest> found;
    for (const RecordedRequest &request : m_requests) {
        if (request.path == path && (method.isEmpty() || request.method == method))
            found.append(request);
    }
    return found;
}

qsizetype RequestLog::size() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests.size();
}

void RequestLog::clear()
{
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
}

} // namespace testsupport
