/*
 * Builds the sample tables for the two import types from the translated texts and turns such a
 * table into CSV text. `of` picks the table for a type, `csvText` joins its cells, and `fileName`
 * gives the matching base name. Nothing is stored, so each call reflects the translations it is
 * given.
 */
#include "tovrik/application/use_cases/import/import_examples.h"

#include "tovrik/i18n/translations.h"

namespace tovrik {

QList<QStringList> ImportExamples::labels(const Translations &t)
{
    const auto &columns = t.importCsv().columns();
    const auto &types = t.importCsv().typeValues();
    const auto &names = t.bulkInsert().examples().labels();
    // The order of cells must match the header row: type, parent, name. The empty second cell
    // marks a label without a parent, and the row for building A stands before the floor that
    // names it as parent.
    return {
        {columns.type(), columns.parentName(), columns.name()},
        {types.location(), QString(), names.buildingA()},
        {types.location(), names.buildingA(), names.floor1()},
        {types.type(), QString(), names.electronics()},
        {types.tag(), QString(), names.fragile()},
    };
}

QList<QStringList> ImportExamples::items(const Translations &t)
{
    const auto &columns = t.importCsv().columns();
    const auto &labels = t.bulkInsert().examples().labels();
    const auto &items = t.bulkInsert().examples().items();
    // Seven cells per row, in header order. Tags are the sixth cell and hold two labels in the
    // laptop row, so the quotes are put in here, because `csvText` adds none.
    return {
        {columns.name(), columns.code(), columns.location(), columns.type(), columns.quantity(), columns.tags(), columns.description()},
        {items.laptop(), QStringLiteral("LAP-001"), items.room101(), labels.electronics(), QStringLiteral("5"),
         u'"' + labels.fragile() + u',' + items.highValue() + u'"', items.companyLaptops()},
        {items.officeChair(), QStringLiteral("CHR-002"), items.storage(), items.furniture(), QStringLiteral("10"), items.warranty(),
         items.officeFurniture()},
    };
}

QList<QStringList> ImportExamples::of(ImportType type, const Translations &texts)
{
    return type == ImportType::items ? items(texts) : labels(texts);
}

// Cells are joined as they are, without escaping, so a cell with a comma must already carry its
// quotes. The rows {a, b} and {c, d} become "a,b", a line feed and "c,d"; an empty cell leaves two
// adjacent commas.
QString ImportExamples::csvText(const QList<QStringList> &rows)
{
    QStringList lines;
    for (const QStringList &row : rows)
        lines.append(row.join(u','));
    return lines.join(u'\n');
}

QString ImportExamples::fileName(ImportType type)
{
    return type == ImportType::items ? QStringLiteral("example_items") : QStringLiteral("example_labels");
}

} // namespace tovrik
