#pragma once

#include "foundation/logging/logger.h"

#include <QStringList>

namespace testsupport {

// "<key>: <message>" of every record the logger kept, oldest first.
inline QStringList keyedLines(const foundation::LoggerPtr &logger)
{
    QStringList out;
    for (const auto &record : logger->history())
        out << record.key + QStringLiteral(": ") + record.messageText();
    return out;
}

// Every kept record as displayed, errors and stack traces included.
inline QString displayedLog(const foundation::LoggerPtr &logger)
{
    QStringList out;
    for (const auto &record : logger->history())
        out << record.displayText();
    return out.join(u'\n');
}

// The messages of the kept records that start with `prefix`, oldest first.
inline QStringList messagesStartingWith(const foundation::LoggerPtr &logger, const QString &prefix = {})
{
    QStringList out;
    for (const auto &record : logger->history()) {
        if (record.message.startsWith(prefix))
            out << record.message;
    }
    return out;
}

} // namespace testsupport
