#pragma once

#include "tovrik/infrastructure/backend/http/http_message.h"

#include <QFuture>

#include <memory>
#include <stdexcept>

namespace tovrik {

// A failure of the connection itself: refused, host not found, closed before the answer ended.
class SocketException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Any other failure of an exchange that left no answer (a refused TLS handshake, a protocol fault).
class HttpClientException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the REST client sends through. An answer of any status completes the future; only an
// exchange without an answer fails it (SocketException, HttpClientException, TimeoutException).
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual QFuture<HttpResponse> send(HttpRequest request) = 0;
};

using HttpClientPtr = std::shared_ptr<HttpClient>;

} // namespace tovrik
