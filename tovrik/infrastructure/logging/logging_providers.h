#pragma once

#include "foundation/logging/logger.h"
#include "foundation/providers/providers.h"
#include "tovrik/infrastructure/logging/crash_reporter.h"
#include "tovrik/infrastructure/logging/logging_service_impl.h"

namespace tovrik {

// The application logger as start-up creates it, once per process: enabled, every level printed
// and kept, at most 500 records kept, no key filter, and a CrashlyticsLogObserver over the
// platform's crash reporter (none on the desktop builds, where crash reporting is unsupported).
foundation::LoggerPtr createLogger(CrashReporterPtr crashReporter = nullptr);

// The one application logger. Start-up gives the container its instance as a fixed value; the
// build below only serves containers made without one (tests, tools).
extern const foundation::Provider<foundation::LoggerPtr> loggerProvider;

// The logging service over the application logger.
extern const foundation::Provider<LoggingServicePtr> loggingServiceProvider;

} // namespace tovrik
