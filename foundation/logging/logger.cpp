/*
 * Turns log calls into records and sends them all through process(), which filters, stamps and
 * titles a record before passing it to the observer, stream, history, console and forwarding
 * target. One recursive mutex covers those steps and guards the observer, history and sink. The
 * enabled switch and the key filter are applied before the lock is taken.
 */
#include "foundation/logging/logger.h"

#include <QDebug>

namespace foundation {

namespace {

// Error and exception records print as critical whatever their level; plain lines do so from level
// error upwards.
void printToConsole(const LogRecord &record)
{
    for (const QString &text : record.consoleLines()) {
        if (record.kind != LogRecordKind::line || passesLevelFilter(record.level, LogLevel::error))
            qCritical().noquote() << text;
        else if (record.level == LogLevel::warning)
            qWarning().noquote() << text;
        else if (record.level == LogLevel::info)
            qInfo().noquote() << text;
        else
            qDebug().noquote() << text;
    }
}

LogRecord line(LogLevel level, const QString &message, std::optional<LogError> error, const QString &stackTrace)
{
    const bool withError = error.has_value();
    return LogRecord::custom(logLevelName(level), level, message, std::move(error), withError ? stackTrace : QString());
}

} // namespace

// The history reads its capacity from m_settings, since the parameter has been moved from by then;
// this relies on m_settings being declared first.
Logger::Logger(LoggerSettings settings, std::shared_ptr<const Clock> clock)
    : m_settings(std::move(settings)),
      m_clock(clock ? std::move(clock) : Clock::system()),
      m_history(m_settings.maxHistoryItems)
{
}

Logger::~Logger()
{
    m_records.close();
}

void Logger::log(LogLevel level, const QString &message, std::optional<LogError> error, const QString &stackTrace)
{
    process(line(level, message, std::move(error), stackTrace));
}

void Logger::debug(const QString &message)
{
    log(LogLevel::debug, message);
}

void Logger::info(const QString &message)
{
    log(LogLevel::info, message);
}

void Logger::warning(const QString &message, std::optional<LogError> error, const QString &stackTrace)
{
    log(LogLevel::warning, message, std::move(error), stackTrace);
}

void Logger::error(const QString &message, std::optional<LogError> error, const QString &stackTrace)
{
    log(LogLevel::error, message, std::move(error), stackTrace);
}

void Logger::handle(const LogError &error, const QString &stackTrace, const QString &message)
{
    LogRecord record;
    record.level = LogLevel::error;
    record.stackTrace = stackTrace;
    switch (error.kind()) {
    case LogErrorKind::programError:
        record.kind = LogRecordKind::error;
        record.key = QStringLiteral("error");
        record.message = message;
        record.error = error;
        break;
    case LogErrorKind::exception:
        record.kind = LogRecordKind::exception;
        record.key = QStringLiteral("exception");
        record.message = message;
        record.error = error;
        break;
    case LogErrorKind::other:
        // Kind stays line, so the observer hears this through onLog(), and the record carries no
        // error object.
        record.key = QStringLiteral("error");
        record.message = error.text();
        break;
    }
    process(std::move(record));
}

void Logger::logCustom(LogRecord record)
{
    // A custom record cannot reach the observer's error or exception hook, even if the caller set
    // such a kind.
    record.kind = LogRecordKind::line;
    process(std::move(record));
}

void Logger::receive(const LogRecord &record)
{
    process(record);
}

void Logger::setObserver(std::shared_ptr<LogObserver> observer)
{
    QMutexLocker lock(&m_mutex);
    m_observer = std::move(observer);
}

std::shared_ptr<LogObserver> Logger::observer() const
{
    QMutexLocker lock(&m_mutex);
    // The caller shares ownership, so the observer stays alive even if it is replaced meanwhile.
    return m_observer;
}

QList<LogRecord> Logger::history() const
{
    QMutexLocker lock(&m_mutex);
    return m_history.records();
}

void Logger::clearHistory()
{
    QMutexLocker lock(&m_mutex);
    m_history.clear();
}

Stream<LogRecord> Logger::stream() const
{
    return m_records.stream();
}

void Logger::forwardTo(const LoggerPtr &target)
{
    // Forwarding does not keep the target alive; once it is gone, records are no longer handed on.
    // Loggers must not forward in a circle, or a record would be passed round without end.
    std::weak_ptr<Logger> weak = target;
    forwardTo(RecordSink([weak](const LogRecord &record) {
        if (auto logger = weak.lock())
            logger->receive(record);
    }));
}

void Logger::forwardTo(RecordSink sink)
{
    QMutexLocker lock(&m_mutex);
    // An empty sink ends the forwarding.
    m_forward = std::move(sink);
}

void Logger::process(LogRecord record)
{
    if (!m_settings.enabled)
        return;
    // Nothing in here may reach the caller: a failing hook costs its own step only.
    try {
        // Runs outside the lock, so several threads may be in the filter at once. A filter that
        // throws counts as a refusal.
        if (m_settings.keyFilter && !m_settings.keyFilter(record.key))
            return;
    } catch (...) {
        return;
    }

    QMutexLocker lock(&m_mutex);
    // Just records without a time are stamped, so a forwarded one keeps the time of its first
    // logger.
    if (!record.time)
        record.time = m_clock->now();
    record.title = record.key;

    // A record logged from inside the observer is processed completely here, so it enters the
    // history ahead of the one that caused it.
    notifyObserver(record);
    try {
        m_records.add(record);
    } catch (...) {
    }
    // The level limits history and console alone: with it set to warning, an info record still
    // reaches the observer, the stream and the sink.
    const bool kept = passesLevelFilter(record.level, m_settings.level);
    if (kept && m_settings.useHistory)
        m_history.add(record);
    if (kept && m_settings.useConsoleLogs)
        printToConsole(record);
    if (m_forward) {
        try {
            // Called with the mutex held, so a slow sink holds up other threads that log here.
            m_forward(record);
        } catch (...) {
        }
    }
}

// Expects the caller to hold m_mutex, which keeps the observer from being replaced by another
// thread during its hook.
void Logger::notifyObserver(const LogRecord &record) const
{
    if (!m_observer)
        return;
    try {
        switch (record.kind) {
        case LogRecordKind::line:
            m_observer->onLog(record);
            break;
        case LogRecordKind::error:
            m_observer->onError(record);
            break;
        case LogRecordKind::exception:
            m_observer->onException(record);
            break;
        }
    } catch (...) {
    }
}

} // namespace foundation
