#pragma once

#include "foundation/logging/log_level.h"

#include <QString>

#include <functional>

namespace foundation {

struct LoggerSettings {
    // A disabled logger drops every record.
    bool enabled = true;
    // Records less severe than this are neither kept nor printed (observer and live stream still
    // get them).
    LogLevel level = LogLevel::verbose;
    bool useHistory = true;
    // When the history is full, the oldest record is dropped before a new one is added.
    int maxHistoryItems = 500;
    // Prints every record to the debug console (stderr).
    bool useConsoleLogs = true;
    // Records whose key this refuses are dropped; unset lets every record pass.
    std::function<bool(const QString &key)> keyFilter;
};

} // namespace foundation
