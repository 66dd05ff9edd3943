#pragma once

#include "foundation/logging/log_history.h"
#include "foundation/logging/log_observer.h"
#include "foundation/logging/log_record.h"
#include "foundation/logging/logger_settings.h"
#include "foundation/stream_controller.h"

#include "foundation/clock.h"
#include <QList>
#include <QRecursiveMutex>

#include <functional>
#include <memory>
#include <optional>

namespace foundation {

class Logger;
using LoggerPtr = std::shared_ptr<Logger>;

// A logger with levels, one observer, a kept history and a live stream of records.
//
// Every record is processed in this order: dropped when the logger is disabled or the key filter
// refuses it; titled after its key; handed to the observer; added to the live stream; kept in the
// history; printed to the console; handed on to the logger it forwards to, if any.
//
// Safe to call from any thread: records are processed one at a time in the order of the calls.
// Live records reach each listener on its own context's thread. Logging never throws.
class Logger {
public:
    using RecordSink = std::function<void(const LogRecord &)>;

    // `clock` stamps the records; the system clock when unset.
    explicit Logger(LoggerSettings settings = {}, std::shared_ptr<const Clock> clock = {});
    ~Logger();
    Logger(const Logger &) = delete;
    Logger &operator=(const Logger &) = delete;

    // A line of the given level. A stack trace given without an error is dropped.
    void log(LogLevel level, const QString &message, std::optional<LogError> error = std::nullopt,
             const QString &stackTrace = {});
    void debug(const QString &message);
    void info(const QString &message);
    void warning(const QString &message, std::optional<LogError> error = std::nullopt, const QString &stackTrace = {});
    void error(const QString &message, std::optional<LogError> error = std::nullopt, const QString &stackTrace = {});

    // A caught failure, by its kind: a program error becomes an error record and an exception an
    // exception record, both with `message`, the error and the stack trace; anything else becomes
    // an error-level line whose message is the thrown value's text (`message` is not kept).
    void handle(const LogError &error, const QString &stackTrace = {}, const QString &message = {});

    // A record of a kind of its own (see LogRecord::custom), processed as a line.
    void logCustom(LogRecord record);

    void setObserver(std::shared_ptr<LogObserver> observer);
    std::shared_ptr<LogObserver> observer() const;

    // The kept records, oldest first.
    QList<LogRecord> history() const;
    void clearHistory();
    // Every record processed from the moment of listening on.
    Stream<LogRecord> stream() const;

    // Hands every record this logger processes on to `target` (held weakly), which processes it
    // as its own with the record's time kept. A worker's logger forwards to the main one; such a
    // logger usually keeps no history and prints nothing, leaving both to the target.
    void forwardTo(const LoggerPtr &target);
    // The same to any function, e.g. one that posts the record to another thread as a message.
    void forwardTo(RecordSink sink);
    // Processes a record that another logger made, keeping its time and kind.
    void receive(const LogRecord &record);

    const LoggerSettings &settings() const { return m_settings; }

private:
    void process(LogRecord record);
    void notifyObserver(const LogRecord &record) const;

    const LoggerSettings m_settings;
    const std::shared_ptr<const Clock> m_clock;
    // Recursive so that an observer or a synchronous listener may log while a record is processed.
    mutable QRecursiveMutex m_mutex;
    std::shared_ptr<LogObserver> m_observer;
    LogHistory m_history;
    StreamController<LogRecord> m_records;
    RecordSink m_forward;
};

} // namespace foundation
