/*
 * Turns index definitions into JSON, with each column's type looked up in the table that is passed
 * in. The index itself stores no types, so it must be given the table it belongs to.
 */
#include "replivo/database/index.h"

#include "replivo/database/table.h"

namespace replivo {

Index Index::ascending(const QString &name, const QStringList &columnNames)
{
    Index index{name, {}};
    for (const QString &column : columnNames)
        index.columns.append(IndexedColumn{column, true});
    return index;
}

nlohmann::ordered_json Index::toJson(const Table &table) const
{
    auto columnsJson = nlohmann::ordered_json::array();
    for (const IndexedColumn &column : columns)
        columnsJson.push_back(column.toJson(table));
    return {{"name", name.toStdString()}, {"columns", columnsJson}};
}

nlohmann::ordered_json IndexedColumn::toJson(const Table &table) const
{
    const Column *column = table[name];
    bool instant = false;
    for (const InstantColumn &derived : table.instantColumns())
        instant = instant || derived.name == name;
    // A declared column's type wins, then a match among the instant columns gives the integer
    // type. A name found in neither, such as the implicit id, becomes TEXT without an error.
    const QString type = column ? sqlType(column->type) : instant ? sqlType(ColumnType::integer) : QStringLiteral("TEXT");
    return {{"name", name.toStdString()}, {"ascending", ascending}, {"type", type.toStdString()}};
}

} // namespace replivo
