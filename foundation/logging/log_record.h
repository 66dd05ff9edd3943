#pragma once

#include "foundation/logging/log_error.h"
#include "foundation/logging/log_level.h"

#include "foundation/date_time.h"
#include <QString>
#include <QStringList>

#include <optional>

namespace foundation {

// The three kinds of record; the logger's observer hears each through its own hook.
enum class LogRecordKind { line, error, exception };

// One record of the log.
struct LogRecord {
    LogRecordKind kind = LogRecordKind::line;
    // Set by the logger when the record is logged, unless the record already has one.
    std::optional<DateTime> time;
    LogLevel level = LogLevel::debug;
    // Names the kind of record: a plain line has its level's name, an error record "error", an
    // exception record "exception"; records of other kinds (request logs, provider events) bring
    // keys of their own.
    QString key;
    // What stands for the key in displays; the logger sets it from the key.
    QString title;
    // The record's message; a null text stands for an absent message and shows as "null".
    QString message;
    std::optional<LogError> error;
    // Empty when there is none.
    QString stackTrace;

    // A line of a kind of its own, for the logger's logCustom().
    static LogRecord custom(QString key, LogLevel level, QString message, std::optional<LogError> error = std::nullopt,
                            QString stackTrace = {});

    // The record's time as hours, minutes and seconds of the local day ("--:--:--" before it has one).
    QString timeText() const;

    // The message as shown: "null" for an absent message.
    QString messageText() const;

    // The record as displayed: "[title] hh:mm:ss | message", then the error's text and the stack
    // trace on lines of their own when present.
    QString displayText() const;

    // The record as the console prints it: the same texts, but every line starts with
    // "[title] hh:mm:ss | ", so that no line stands alone in the console's stream. The error's
    // first line follows a one-line message after ": "; further lines are indented.
    QStringList consoleLines() const;
};

} // namespace foundation
