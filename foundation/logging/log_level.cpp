/*
 * Gives each log level its fixed lower-case text, which plain log lines use as their key.
 */
#include "foundation/logging/log_level.h"

namespace foundation {

QString logLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::critical:
        return QStringLiteral("critical");
    case LogLevel::error:
        return QStringLiteral("error");
    case LogLevel::warning:
        return QStringLiteral("warning");
    case LogLevel::info:
        return QStringLiteral("info");
    case LogLevel::debug:
        return QStringLiteral("debug");
    case LogLevel::verbose:
        return QStringLiteral("verbose");
    }
    // Reached just by a value outside the enumerators, which is then named like the least severe
    // level.
    return QStringLiteral("verbose");
}

} // namespace foundation
