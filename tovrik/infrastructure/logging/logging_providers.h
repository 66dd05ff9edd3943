#pragma once

#include "foundation/logging/logger.h"

namespace tovrik {

// The application logger as start-up creates it, once per process: enabled, every level printed
// and kept, at most 500 records kept, no key filter. The crash-report observer is attached with
// setObserver once the crash-report forwarding exists.
foundation::LoggerPtr createLogger();

} // namespace tovrik
