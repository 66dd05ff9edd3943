#include "tovrik/infrastructure/import/csv_import_parser.h"

#include "tovrik/i18n/translations.h"

#include <charconv>
#include <cmath>

namespace tovrik {

namespace {

const QStringList kCanonicalColumns{QStringLiteral("type"),     QStringLiteral("parent_name"), QStringLiteral("name"),
                                    QStringLiteral("code"),     QStringLiteral("location"),    QStringLiteral("tags"),
                                    QStringLiteral("quantity"), QStringLiteral("description")};

bool isBlank(QChar c) { return c.isSpace() || c == QChar(0xFEFF); }

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool isHexDigit(QChar c) { return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// The number a whole unquoted field reads as, or nothing.
std::optional<CsvCell> readNumber(const QString &field)
{
    // Most fields are words: those are told apart at their first character, without a copy.
    qsizetype first = 0;
    while (first < field.size() && isBlank(field.at(first)))
        ++first;
    if (first == field.size())
        return std::nullopt;
    const QChar lead = field.at(first);
    if (!isDigit(lead) && lead != u'+' && lead != u'-' && lead != u'.')
        return std::nullopt;
    const QString text = importTrim(field);
    const qsizetype size = text.size();
    qsizetype i = 0;
    if (i < size && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    if (i == size || !(isDigit(text.at(i)) || text.at(i) == u'.'))
        return std::nullopt;
    bool ok = false;
    if (i + 2 < size && text.at(i) == u'0' && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')) {
        for (qsizetype j = i + 2; j < size; ++j) {
            if (!isHexDigit(text.at(j)))
                return std::nullopt;
        }
        const qint64 value = text.mid(i + 2).toLongLong(&ok, 16);
        if (!ok)
            return std::nullopt;
        return CsvCell::integer(text.at(0) == u'-' ? -value : value);
    }
    qsizetype digits = 0;
    for (; i < size && isDigit(text.at(i)); ++i)
        ++digits;
    bool integral = true;
    if (i < size && text.at(i) == u'.') {
        integral = false;
        for (++i; i < size && isDigit(text.at(i)); ++i)
            ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    if (i < size && (text.at(i) == u'e' || text.at(i) == u'E')) {
        integral = false;
        ++i;
        if (i < size && (text.at(i) == u'+' || text.at(i) == u'-'))
            ++i;
        qsizetype exponentDigits = 0;
        for (; i < size && isDigit(text.at(i)); ++i)
            ++exponentDigits;
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != size)
        return std::nullopt;
    if (integral) {
        const qint64 value = text.toLongLong(&ok);
        // Too long for an integer: kept as written rather than rounded to a float.
        return ok ? std::optional<CsvCell>(CsvCell::integer(value)) : std::nullopt;
    }
    const double value = text.toDouble(&ok);
    if (ok && std::isfinite(value))
        return CsvCell::decimal(value);
    return std::nullopt;
}

} // namespace

QString importTrim(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString CsvCell::toText() const
{
    if (const auto *text = std::get_if<QString>(&m_value))
        return *text;
    if (const auto *integer = std::get_if<qint64>(&m_value))
        return QString::number(*integer);
    const double value = std::get<double>(m_value);
    if (value == std::floor(value) && std::fabs(value) < 1e21)
        return QString::number(value, 'f', 0) + QStringLiteral(".0");
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

CsvImportParser CsvImportParser::fromTranslations(const QList<const Translations *> &tables)
{
    CsvImportParser parser;
    for (const Translations *t : tables) {
        const auto &c = t->importCsv().columns();
        const QStringList words{c.type(), c.parentName(), c.name(), c.code(), c.location(), c.tags(), c.quantity(), c.description()};
        for (qsizetype i = 0; i < words.size(); ++i)
            parser.m_columnAliases.insert(words.at(i).toLower(), kCanonicalColumns.at(i));
        const auto &v = t->importCsv().typeValues();
        parser.m_typeAliases.insert(v.location().toLower(), LabelType::location);
        parser.m_typeAliases.insert(v.type().toLower(), LabelType::type);
        parser.m_typeAliases.insert(v.tag().toLower(), LabelType::tag);
    }
    for (const QString &column : kCanonicalColumns)
        parser.m_columnAliases.insert(column, column);
    for (const LabelType type : enumValues<LabelType>())
        parser.m_typeAliases.insert(enumName(type), type);
    return parser;
}

std::optional<QString> CsvImportParser::column(const QString &headerText) const
{
    const auto found = m_columnAliases.constFind(importTrim(headerText.toLower()));
    return found == m_columnAliases.cend() ? std::nullopt : std::optional<QString>(*found);
}

std::optional<LabelType> CsvImportParser::labelType(const QString &typeText) const
{
    const auto found = m_typeAliases.constFind(importTrim(typeText.toLower()));
    return found == m_typeAliases.cend() ? std::nullopt : std::optional<LabelType>(*found);
}

QList<CsvRow> CsvImportParser::parseCsv(const QString &text) const
{
    const qsizetype comma = text.indexOf(u',');
    const qsizetype semicolon = text.indexOf(u';');
    const QChar delimiter = semicolon >= 0 && (comma < 0 || semicolon < comma) ? QChar(u';') : QChar(u',');

    QList<CsvRow> rows;
    CsvRow row;
    QString field;
    bool quoted = false;    // the field began with a quote
    bool inQuotes = false;  // inside an open quote
    const auto endField = [&] {
        if (quoted) {
            row.append(CsvCell(field));
        } else if (const auto number = readNumber(field)) {
            row.append(*number);
        } else {
            row.append(CsvCell(field));
        }
        field.clear();
        quoted = false;
    };
    const qsizetype size = text.size();
    const QChar *data = text.constData();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = data[i];
        if (inQuotes) {
            if (c == u'"') {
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
                i = end - 1;
            }
        } else if (c == delimiter) {
            endField();
        } else if (c == u'\n') {
            endField();
            rows.append(row);
            row.clear();
        } else if (c == u'"' && field.isEmpty() && !quoted) {
            quoted = true;
            inQuotes = true;
        } else {
            // The run up to the next delimiter, line feed or quote is text.
            qsizetype end = i + 1;
            while (end < size && data[end] != delimiter && data[end] != u'\n' && data[end] != u'"')
                ++end;
            field.append(data + i, end - i);
            i = end - 1;
        }
    }
    // The last line, unless the text ended with a line end.
    if (!field.isEmpty() || quoted || !row.isEmpty()) {
        endField();
        rows.append(row);
    }
    return rows;
}

} // namespace tovrik
