#pragma once

#include "foundation/providers/provider.h"

#include <QString>

#include <exception>
#include <functional>
#include <memory>

namespace foundation {
class Logger;
} // namespace foundation

namespace tovrik {

class CrashReporter;
class LoggingService;

// The application logger as start-up creates it, once per process: enabled, every level printed
// and kept, at most 500 records kept, no key filter, and a CrashlyticsLogObserver over the
// platform's crash reporter (none on the desktop builds, where crash reporting is unsupported).
std::shared_ptr<foundation::Logger> createLogger(std::shared_ptr<CrashReporter> crashReporter = nullptr);

// The one application logger. Start-up gives the container its instance as a fixed value; the
// build below only serves containers made without one (tests, tools).
extern const foundation::Provider<std::shared_ptr<foundation::Logger>> loggerProvider;

// The global handler of failures that nothing else handles: each goes to the logger's handle
// with the place it happened. Start-up installs the same handler as the engine's error hook, for
// failures that escape event delivery; screens pass on what their own work threw through the
// provider.
using UncaughtErrorHandler = std::function<void(std::exception_ptr error, const QString &context)>;
UncaughtErrorHandler logUncaughtErrors(std::shared_ptr<foundation::Logger> logger);
extern const foundation::Provider<UncaughtErrorHandler> uncaughtErrorHandlerProvider;

// The logging service over the application logger.
extern const foundation::Provider<std::shared_ptr<LoggingService>> loggingServiceProvider;

} // namespace tovrik
