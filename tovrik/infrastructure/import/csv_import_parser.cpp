/*
 * Reads CSV text into rows of cells and translates header and type words into the names the import
 * works with. fromTranslations fills two lookup maps from the language tables, and column and
 * labelType then search them with the cell's text normalised. parseCsv does not use the maps: it
 * splits the text in one pass and leaves cells untrimmed. Trimming and removing the export's
 * leading apostrophe are separate functions for whoever reads the cells.
 */
#include "tovrik/infrastructure/import/csv_import_parser.h"

#include "tovrik/i18n/translations.h"


namespace tovrik {

namespace {

// The order is fixed: fromTranslations pairs these names by index with the words of each language
// table.
const QStringList kCanonicalColumns{QStringLiteral("type"),     QStringLiteral("parent_name"), QStringLiteral("name"),
                                    QStringLiteral("code"),     QStringLiteral("location"),    QStringLiteral("tags"),
                                    QStringLiteral("quantity"), QStringLiteral("description")};

// U+FEFF is a format character that isSpace does not cover, yet it can stand before the first
// header as a byte-order mark.
bool isBlank(QChar c) { return c.isSpace() || c == QChar(0xFEFF); }

} // namespace

QString importTrim(const QString &text)
{
    // A text of blanks alone lets begin reach end, which gives an empty text.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString foldHeaderText(const QString &text)
{
    // Decomposing splits "á" into "a" and a combining accent, so the loop can drop the accent and
    // keep the letter.
    const QString decomposed = importTrim(text).toLower().normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (!c.isMark())
            folded.append(c);
    }
    // Letters that were split without losing a mark, such as Korean syllables, are put together
    // again.
    return folded.normalized(QString::NormalizationForm_C);
}

QString unprotectedCell(const QString &cell)
{
    // A lone apostrophe is an ordinary cell and stays.
    if (cell.size() < 2 || cell.at(0) != u'\'')
        return cell;
    // The next character decides: "'=1" becomes "=1", while "'tis" stays as it is. One apostrophe
    // at most is removed.
    const QChar next = cell.at(1);
    if (next == u'=' || next == u'+' || next == u'-' || next == u'@' || next == u'\t' || next == u'\r')
        return cell.mid(1);
    return cell;
}

CsvImportParser CsvImportParser::fromTranslations(const QList<const Translations *> &tables)
{
    CsvImportParser parser;
    for (const Translations *t : tables) {
        const auto &c = t->importCsv().columns();
        // The words must stand in the order of kCanonicalColumns.
        const QStringList words{c.type(), c.parentName(), c.name(), c.code(), c.location(), c.tags(), c.quantity(), c.description()};
        for (qsizetype i = 0; i < words.size(); ++i)
            parser.m_columnAliases.insert(words.at(i).toLower(), kCanonicalColumns.at(i));
        const auto &v = t->importCsv().typeValues();
        parser.m_typeAliases.insert(v.location().toLower(), LabelType::location);
        parser.m_typeAliases.insert(v.type().toLower(), LabelType::type);
        parser.m_typeAliases.insert(v.tag().toLower(), LabelType::tag);
    }
    // Inserting replaces an earlier entry, so the canonical names go in last and win over a
    // translated word that is spelled the same but means another column.
    for (const QString &column : kCanonicalColumns)
        parser.m_columnAliases.insert(column, column);
    for (const LabelType type : enumValues<LabelType>())
        parser.m_typeAliases.insert(enumName(type), type);
    return parser;
}

std::optional<QString> CsvImportParser::column(const QString &headerText) const
{
    const auto found = m_columnAliases.constFind(foldHeaderText(headerText));
    return found == m_columnAliases.cend() ? std::nullopt : std::optional<QString>(*found);
}

std::optional<LabelType> CsvImportParser::labelType(const QString &typeText) const
{
    const auto found = m_typeAliases.constFind(importTrim(typeText.toLower()));
    return found == m_typeAliases.cend() ? std::nullopt : std::optional<LabelType>(*found);
}

CsvReading CsvImportParser::parseCsv(const QString &text) const
{
    // With "name;code,note" the semicolon at 4 comes before the comma at 9 and becomes the
    // delimiter; the comma is then plain text.
    const qsizetype comma = text.indexOf(u',');
    const qsizetype semicolon = text.indexOf(u';');
    const QChar delimiter = semicolon >= 0 && (comma < 0 || semicolon < comma) ? QChar(u';') : QChar(u',');

    CsvReading reading;
    QList<CsvRow> &rows = reading.rows;
    CsvRow row;
    QString field;
    bool quoted = false;    // the field began with a quote
    bool inQuotes = false;  // inside an open quote
    int line = 1;           // the line being read
    int quoteLine = 0;      // the line where the open quote began
    const auto endField = [&] {
        row.append(field);
        field.clear();
        quoted = false;
    };
    const qsizetype size = text.size();
    const QChar *data = text.constData();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = data[i];
        if (inQuotes) {
            if (c == u'"') {
                // Two quotes in a row stand for one, and the second is skipped so that it cannot
                // close the field.
                if (i + 1 < size && data[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                // The run up to the next quote is text.
                qsizetype end = i + 1;
                while (end < size && data[end] != u'"')
                    ++end;
                field.append(data + i, end - i);
                // Line feeds inside quotes do not end a row but still count as lines, which keeps
                // later line numbers right.
                line += int(QStringView(data + i, end - i).count(u'\n'));
                // The loop's own increment then lands on the quote or the end of the text.
                i = end - 1;
            }
        } else if (c == delimiter) {
            endField();
        } else if (c == u'\n') {
            // With CRLF line ends the last cell keeps its carriage return: "a,b\r\n" gives "a" and
            // "b\r".
            endField();
            rows.append(row);
            row.clear();
            ++line;
        } else if (c == u'"' && field.isEmpty() && !quoted) {
            // A quote opens a field only as its first character; in 5" pipe it is plain text.
            quoted = true;
            inQuotes = true;
            quoteLine = line;
        } else {
            // The run up to the next delimiter, line feed or quote is text.
            qsizetype end = i + 1;
            while (end < size && data[end] != delimiter && data[end] != u'\n' && data[end] != u'"')
                ++end;
            field.append(data + i, end - i);
            i = end - 1;
        }
    }
    if (inQuotes) {
        // An open quote swallows the rest of the text, so the rows read before it are dropped too
        // and the opening line is reported instead.
        reading.rows.clear();
        reading.unclosedQuoteLine = quoteLine;
        return reading;
    }
    // The last line, unless the text ended with a line end.
    if (!field.isEmpty() || quoted || !row.isEmpty()) {
        endField();
        rows.append(row);
    }
    // Blank lines at the end (editors and spreadsheets leave them) are not rows.
    while (!rows.isEmpty() && rows.last().size() == 1 && importTrim(rows.last().first()).isEmpty())
        rows.removeLast();
    return reading;
}

} // namespace tovrik
