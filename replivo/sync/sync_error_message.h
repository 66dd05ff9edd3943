#pragma once

#include <QString>

#include <exception>

namespace replivo {

// The category logged after "Sync error: " for a failure of the sync loop: "Sync service error"
// (the HTTP client, or a status other than 401), "Authorization error" (401), "Configuration
// error" (an invalid argument, malformed text, number or JSON), "Credentials error", "Protocol
// error", or else the error's type name, ": " and its text.
QString syncErrorMessage(const std::exception_ptr &error);

// Whether `error` is a failure of the HTTP client (no connection, a cut or cancelled request).
bool isHttpClientError(const std::exception_ptr &error);

// Whether `error` says that an awaited operation was cancelled rather than that it failed.
bool isCancellation(const std::exception_ptr &error);

} // namespace replivo
