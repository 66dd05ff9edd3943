#pragma once

#include "foundation/logging/logger.h"
#include "tovrik/infrastructure/logging/crash_reporter.h"

namespace tovrik {

// The application logger as start-up creates it, once per process: enabled, every level printed
// and kept, at most 500 records kept, no key filter, and a CrashlyticsLogObserver over the
// platform's crash reporter (none on the desktop builds, where crash reporting is unsupported).
foundation::LoggerPtr createLogger(CrashReporterPtr crashReporter = nullptr);

} // namespace tovrik
