#pragma once

#include "tovrik/domain/import/import_enums.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tovrik {

class Translations;

// The example file of each import type, built anew from the texts of the language shown, so it
// always uses header names and type words the import reads. The first row is the header. The
// items example's tags cell carries its double quotes in the text: written out, it is one quoted
// field holding a comma.
class ImportExamples {
public:
    static QList<QStringList> labels(const Translations &texts);
    static QList<QStringList> items(const Translations &texts);
    static QList<QStringList> of(ImportType type, const Translations &texts);

    // The example as a file: cells joined by ",", lines by a line feed, none after the last.
    static QString csvText(const QList<QStringList> &rows);
    // The name it is saved under, without extension: "example_items" or "example_labels".
    static QString fileName(ImportType type);
};

} // namespace tovrik
