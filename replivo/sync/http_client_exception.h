#pragma once

#include <QString>

#include <stdexcept>

namespace replivo {

// A failure of the HTTP client: no connection, a connection cut, a request that took too long.
class HttpClientException : public std::runtime_error {
public:
    explicit HttpClientException(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// A request the sync client cancelled itself (the loop was aborted, the stream was closed).
class RequestAbortedException : public HttpClientException {
public:
    RequestAbortedException() : HttpClientException(QStringLiteral("The request was cancelled")) {}
};

} // namespace replivo
