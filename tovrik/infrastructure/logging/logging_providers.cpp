/*
 * Builds the application logger with its crash-reporting observer attached, and a handler that
 * feeds otherwise unhandled failures into a logger.
 */
#include "tovrik/infrastructure/logging/logging_providers.h"

#include "tovrik/infrastructure/logging/crashlytics_log_observer.h"

#include "foundation/logging/log_error.h"

namespace tovrik {

foundation::LoggerPtr createLogger(CrashReporterPtr crashReporter)
{
    foundation::LoggerSettings settings;
    settings.enabled = true;
    settings.level = foundation::LogLevel::verbose;
    settings.useHistory = true;
    settings.maxHistoryItems = 500;
    settings.useConsoleLogs = true;
    auto logger = std::make_shared<foundation::Logger>(settings);
    logger->setObserver(std::make_shared<CrashlyticsLogObserver>(std::move(crashReporter)));
    return logger;
}

UncaughtErrorHandler logUncaughtErrors(foundation::LoggerPtr logger)
{
    // The handler shares ownership of the logger, so it outlives the caller's pointer. It passes
    // an empty stack trace and uses `context` as the message.
    return [logger = std::move(logger)](std::exception_ptr error, const QString &context) {
        logger->handle(foundation::LogError(std::move(error)), {}, context);
    };
}

} // namespace tovrik
