#pragma once

#include "tovrik/domain/entities/entity_enums.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace tovrik {

class Translations;

// One CSV cell: text, or the number an unquoted field reads as in full.
class CsvCell {
public:
    CsvCell(QString text = {}) : m_value(std::move(text)) {} // NOLINT(google-explicit-constructor)
    static CsvCell integer(qint64 value) { return CsvCell(Value(value)); }
    static CsvCell decimal(double value) { return CsvCell(Value(value)); }

    bool isNumber() const { return m_value.index() != 0; }
    // The cell as text: numbers as their value, integers in plain decimal, other numbers in the
    // shortest form that reads back to the same value, whole values with ".0" (007 gives "7",
    // 1.50 gives "1.5", 1e3 gives "1000.0").
    QString toText() const;

    friend bool operator==(const CsvCell &, const CsvCell &) = default;

private:
    using Value = std::variant<QString, qint64, double>;
    explicit CsvCell(Value value) : m_value(std::move(value)) {}
    Value m_value;
};
using CsvRow = QList<CsvCell>;

// Trims white space (Unicode white space and line ends) and U+FEFF at both ends.
QString importTrim(const QString &text);

// The CSV dialect of import files and the words they are read with: header names and label type
// words of every language, matched after lower-casing and trimming.
class CsvImportParser {
public:
    // The maps of the given tables together (the import reads English and Czech whatever the
    // language shown), then each canonical name as a name of itself.
    static CsvImportParser fromTranslations(const QList<const Translations *> &tables);

    // The rows of `text`: the delimiter is whichever of "," and ";" comes first (","
    // when neither does); double quotes enclose fields that hold delimiters, line feeds or
    // doubled quotes; lines end at line feeds (a carriage return stays in the field); an empty
    // last line adds no row and an empty line elsewhere one empty field. An unquoted field that
    // reads in full as a number (decimal or 0x hexadecimal integer, or a decimal number with
    // fraction and exponent, blanks around allowed) becomes that number; a digit string too long
    // for a 64-bit integer stays text.
    QList<CsvRow> parseCsv(const QString &text) const;

    // The canonical column of a header cell ("nazev" gives "name"), or nothing.
    std::optional<QString> column(const QString &headerText) const;
    // The label type of a type cell ("STITEK" gives tag), or nothing.
    std::optional<LabelType> labelType(const QString &typeText) const;

    const QHash<QString, QString> &columnAliases() const { return m_columnAliases; }
    const QHash<QString, LabelType> &typeAliases() const { return m_typeAliases; }

private:
    QHash<QString, QString> m_columnAliases;
    QHash<QString, LabelType> m_typeAliases;
};

} // namespace tovrik
