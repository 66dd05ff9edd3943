#include "tovrik/infrastructure/export/csv_writer.h"

namespace tovrik {

QString CsvWriter::field(const QString &text) const
{
    // A cell that spreadsheets would run as a formula is written as text: any member can name an
    // item "=HYPERLINK(...)" and it must not turn live in everyone's backup. The import drops
    // this "'" again.
    const bool formulaLike = !text.isEmpty()
        && (text.front() == u'=' || text.front() == u'+' || text.front() == u'-' || text.front() == u'@' || text.front() == u'\t'
            || text.front() == u'\r');
    const QString value = formulaLike ? u'\'' + text : text;
    const QChar quote = m_settings.textDelimiter;
    const bool needsQuotes = value.contains(m_settings.fieldDelimiter) || value.contains(quote) || value.contains(u'\r')
        || value.contains(u'\n');
    if (!needsQuotes)
        return value;
    QString escaped = value;
    escaped.replace(quote, QString(2, quote));
    return quote + escaped + quote;
}

QString CsvWriter::convert(const QList<QStringList> &rows) const
{
    QString text;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (r > 0)
            text += m_settings.eol;
        const QStringList &row = rows.at(r);
        for (qsizetype f = 0; f < row.size(); ++f) {
            if (f > 0)
                text += m_settings.fieldDelimiter;
            text += field(row.at(f));
        }
    }
    return text;
}

} // namespace tovrik
