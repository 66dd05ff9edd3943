#pragma once

#include "tovrik/infrastructure/backend/client/interceptor.h"

#include "foundation/logging/logger.h"

namespace tovrik {

// Writes one "HTTP Request" record per exchange (method and URL), then "HTTP Response" (status,
// URL, elapsed milliseconds) or, for a status outside 200 to 299, "HTTP Error" (status, URL and
// the answer's error text); a failed exchange goes to the logger's handle() as "HTTP Request
// Failed: <URL>" and is passed on. No record carries a request body, a cookie or a success body.
class RequestLogInterceptor final : public Interceptor {
public:
    explicit RequestLogInterceptor(foundation::LoggerPtr logger) : m_logger(std::move(logger)) {}

    QFuture<ApiResponse> intercept(const HttpRequest &request, const Next &next) override;

private:
    foundation::LoggerPtr m_logger;
};

} // namespace tovrik
