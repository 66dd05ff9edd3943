#pragma once

#include "tovrik/infrastructure/backend/client/api_response.h"

#include <QFuture>

#include <functional>
#include <memory>

namespace tovrik {

// A step of the REST client's chain between request conversion and response conversion: it sees
// the converted request, hands it on through `next` and gets the converted response back (or the
// failure of the exchange).
class Interceptor {
public:
    using Next = std::function<QFuture<ApiResponse>(const HttpRequest &)>;

    virtual ~Interceptor() = default;
    virtual QFuture<ApiResponse> intercept(const HttpRequest &request, const Next &next) = 0;
};

using InterceptorPtr = std::shared_ptr<Interceptor>;

} // namespace tovrik
