#pragma once

#include "tovrik/domain/entities/entity_enums.h"

#include <QHash>
#include <QList>
#include <QString>

#include <QStringList>

#include <optional>

namespace tovrik {

class Translations;

// The cells of one CSV row, each exactly as written (quotes removed).
using CsvRow = QStringList;

// The rows of a CSV text, or the line (counting from 1) where a quoted field opens and is never
// closed.
struct CsvReading {
    QList<CsvRow> rows;
    std::optional<int> unclosedQuoteLine;
};

// Trims white space (Unicode white space and line ends) and U+FEFF at both ends.
QString importTrim(const QString &text);

// `text` lower-cased, trimmed and without diacritics ("Název " gives "nazev").
QString foldHeaderText(const QString &text);

// A data cell as the export wrote it back to its text: a cell beginning with "'" followed by
// "=", "+", "-", "@", a tab or a carriage return loses that "'" (the export adds it so that
// spreadsheets do not run the cell as a formula).
QString unprotectedCell(const QString &cell);

// The CSV dialect of import files and the words they are read with: header names and label type
// words of every language, matched after lower-casing and trimming.
class CsvImportParser {
public:
    // The maps of the given tables together (the import reads English and Czech whatever the
    // language shown), then each canonical name as a name of itself.
    static CsvImportParser fromTranslations(const QList<const Translations *> &tables);

    // The rows of `text`: the delimiter is whichever of "," and ";" comes first (","
    // when neither does); double quotes enclose fields that hold delimiters, line feeds or
    // doubled quotes; lines end at line feeds (a carriage return stays in the field); blank lines
    // at the end add no rows and a blank line elsewhere one empty field. Every cell keeps its
    // text as written (00042 stays 00042, 1e3 stays 1e3). A quote that opens a field and is
    // never closed makes the reading fail with its line.
    CsvReading parseCsv(const QString &text) const;

    // The canonical column of a header cell ("nazev" and "Název" give "name"), or nothing.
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
