#pragma once

#include "foundation/logging/logger.h"

#include <QStringList>

namespace powersynctest {

// A logger that keeps its history and writes nothing to the console.
inline foundation::LoggerPtr quietLogger()
{
    foundation::LoggerSettings settings;
    settings.useConsoleLogs = false;
    return std::make_shared<foundation::Logger>(settings);
}

// The messages the logger kept, oldest first.
inline QStringList messages(const foundation::LoggerPtr &logger)
{
    QStringList lines;
    for (const auto &record : logger->history())
        lines.append(record.message);
    return lines;
}

} // namespace powersynctest
