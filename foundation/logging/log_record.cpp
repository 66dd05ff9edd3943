/*
 * Builds log records and renders them as text. The display form and the console form share the
 * time and message texts, but the console form splits everything at line breaks and repeats the
 * head on each line.
 */
#include "foundation/logging/log_record.h"

namespace foundation {

LogRecord LogRecord::custom(QString key, LogLevel level, QString message, std::optional<LogError> error,
                            QString stackTrace)
{
    // Kind stays line, and time and title stay unset until a logger fills them in.
    LogRecord record;
    record.level = level;
    record.key = std::move(key);
    record.message = std::move(message);
    record.error = std::move(error);
    record.stackTrace = std::move(stackTrace);
    return record;
}

QString LogRecord::timeText() const
{
    if (!time)
        return QStringLiteral("--:--:--");
    const DateTime local = time->toLocal();
    return QStringLiteral("%1:%2:%3")
        .arg(local.hour(), 2, 10, QLatin1Char('0'))
        .arg(local.minute(), 2, 10, QLatin1Char('0'))
        .arg(local.second(), 2, 10, QLatin1Char('0'));
}

QString LogRecord::messageText() const
{
    // Tests for null, not for empty: an empty but present message is shown as empty.
    return message.isNull() ? QStringLiteral("null") : message;
}

QString LogRecord::displayText() const
{
    // One arg() call fills all three places at once, so a "%1" inside the title or message is left
    // as it is.
    QString text = QStringLiteral("[%1] %2 | %3").arg(title, timeText(), messageText());
    if (error)
        text += QLatin1Char('\n') + error->text();
    if (!stackTrace.isEmpty())
        text += QLatin1Char('\n') + stackTrace;
    return text;
}

QStringList LogRecord::consoleLines() const
{
    const QString head = QStringLiteral("[%1] %2 | ").arg(title, timeText());
    QStringList texts = messageText().split(u'\n');
    if (error) {
        QStringList errorLines = error->text().split(u'\n');
        // Message "Load failed" with error "timeout\nretry" prints "Load failed: timeout", then
        // "retry" indented. A message of several lines leaves the whole error to lines of its own.
        if (texts.size() == 1)
            texts.first() += QStringLiteral(": ") + errorLines.takeFirst();
        texts += errorLines;
    }
    if (!stackTrace.isEmpty())
        texts += stackTrace.split(u'\n');
    QStringList lines;
    lines.reserve(texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i)
        lines.append(head + (i == 0 ? QString() : QStringLiteral("  ")) + texts[i]);
    return lines;
}

} // namespace foundation
