#include "tovrik/infrastructure/logging/logging_providers.h"

namespace tovrik {

foundation::LoggerPtr createLogger()
{
    foundation::LoggerSettings settings;
    settings.enabled = true;
    settings.level = foundation::LogLevel::verbose;
    settings.useHistory = true;
    settings.maxHistoryItems = 500;
    settings.useConsoleLogs = true;
    return std::make_shared<foundation::Logger>(settings);
}

} // namespace tovrik
