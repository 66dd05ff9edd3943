/*
 * Logs an exchange around the rest of the chain and passes its outcome on unchanged in meaning: a
 * response is returned as it came, a failure is rethrown after logging. The continuation owns all
 * it needs, so it may run after intercept() has returned.
 */
#include "tovrik/infrastructure/backend/client/request_log_interceptor.h"

#include "tovrik/infrastructure/backend/http/http_message.h"

#include "foundation/stream.h"
#include "foundation/futures.h"

#include <QElapsedTimer>

namespace tovrik {

QFuture<ApiResponse> RequestLogInterceptor::intercept(const HttpRequest &request, const Next &next)
{
    using foundation::LogLevel;
    using foundation::LogRecord;
    // Copied to text now, because the request reference may be gone when the answer arrives.
    const QString url = request.url.toString(QUrl::FullyEncoded);
    m_logger->logCustom(LogRecord::custom(QStringLiteral("HTTP Request"), LogLevel::info,
                                          QString::fromLatin1(request.method) + u' ' + url));
    // Times everything behind this step: later interceptors, the network and response conversion.
    auto stopwatch = std::make_shared<QElapsedTimer>();
    stopwatch->start();

    QFuture<ApiResponse> sent;
    // A step that throws at once becomes a failed future, so both kinds of failure reach the same
    // logging below.
    try {
        sent = next(request);
    } catch (...) {
        sent = foundation::failedFuture<ApiResponse>(std::current_exception());
    }
    const foundation::LoggerPtr logger = m_logger;
    // Taking the future instead of its value makes the continuation run on failure too; result()
    // then throws inside the try.
    return sent.then(QtFuture::Launch::Sync, [logger, url, stopwatch](QFuture<ApiResponse> done) -> ApiResponse {
        try {
            ApiResponse response = done.result();
            const QString status = QString::number(response.statusCode());
            if (!response.isSuccessful()) {
                logger->logCustom(LogRecord::custom(QStringLiteral("HTTP Error"), LogLevel::error,
                                                    status + u' ' + url + QStringLiteral(": ") + logExcerpt(response.error.value_or(QString()))));
            } else {
                logger->logCustom(LogRecord::custom(QStringLiteral("HTTP Response"), LogLevel::info,
                                                    status + u' ' + url + QStringLiteral(" (")
                                                        + QString::number(stopwatch->elapsed()) + QStringLiteral("ms)")));
            }
            return response;
        } catch (...) {
            // Unwrapped once, so the logger and the caller get the same underlying exception.
            const std::exception_ptr failure = foundation::unwrapException(std::current_exception());
            logger->handle(failure, {}, QStringLiteral("HTTP Request Failed: ") + url);
            std::rethrow_exception(failure);
        }
    });
}

} // namespace tovrik
