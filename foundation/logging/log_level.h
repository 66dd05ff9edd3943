#pragma once

#include "foundation/enum_names.h"

#include <QString>

namespace foundation {

// Severity of a log record, from most to least severe.
ORDOVA_ENUM(LogLevel, critical, error, warning, info, debug, verbose);

// The level's name: "critical", "error", "warning", "info", "debug" or "verbose". A plain log
// line uses it as its key.
inline QString logLevelName(LogLevel level) { return enumName(level); }

// Whether a record of `level` passes a filter set to `filter` (it is at least as severe).
inline bool passesLevelFilter(LogLevel level, LogLevel filter)
{
    return static_cast<int>(level) <= static_cast<int>(filter);
}

} // namespace foundation
