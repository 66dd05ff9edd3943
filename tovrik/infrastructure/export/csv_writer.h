#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tovrik {

// Writes rows as CSV text (RFC 4180): fields joined by the delimiter, rows by the line end (none
// after the last row); a field holding the delimiter, the quote, a carriage return or a line feed
// is enclosed in quotes with every quote inside doubled, every other field is written as it is.
// A field beginning with "=", "+", "-", "@", a tab or a carriage return gets a leading "'" so that
// spreadsheets show it as text instead of running it as a formula.
class CsvWriter {
public:
    struct Settings {
        QChar fieldDelimiter = u',';
        QChar textDelimiter = u'"';
        QString eol = QStringLiteral("\r\n");
    };

    CsvWriter() = default;
    explicit CsvWriter(Settings settings) : m_settings(std::move(settings)) {}

    QString convert(const QList<QStringList> &rows) const;
    QString field(const QString &value) const;

private:
    Settings m_settings;
};

} // namespace tovrik
