#pragma once

#include "tovrik/infrastructure/backend/http/http_message.h"

#include <QString>

#include <any>
#include <optional>

namespace tovrik {

// An exchange as the REST client's chain hands it back: the HTTP answer as received, its body as
// text, and what response conversion made of it. For a status from 200 to 299 `body` holds the
// decoded value (empty when the answer had none) and `error` is none; for any other status `body`
// is empty and `error` is the body text exactly as received.
struct ApiResponse {
    HttpResponse raw;
    QString bodyText;
    std::any body;
    std::optional<QString> error;

    int statusCode() const { return raw.statusCode; }
    bool isSuccessful() const { return raw.isSuccessful(); }
};

// The typed response of one backend operation. A status outside 200 to 299 is not a failure of
// the call: the operation completes normally and the caller inspects status, body and error.
template <typename T>
struct Response {
    HttpResponse raw;
    QString bodyString;
    std::optional<T> body;
    std::optional<QString> error;

    int statusCode() const { return raw.statusCode; }
    const HttpHeaders &headers() const { return raw.headers; }
    const QByteArray &bodyBytes() const { return raw.body; }
    bool isSuccessful() const { return raw.isSuccessful(); }
};

} // namespace tovrik
