#pragma once

#include "tovrik/infrastructure/database/typed_table.h"

#include "replivo/database/row.h"
#include "replivo/database/sqlite_connection.h"

#include <QList>

#include <type_traits>

namespace tovrik {

// The rows of one result read through `table`'s row class. The rows share their column list, so
// each column is located once (a column missing from the result reads as NULL). Throws
// std::runtime_error when a value cannot be read, as TableDescriptor::readValues does.
template <typename RowT>
QList<RowT> readTypedRows(const TypedTable<RowT> &table, const replivo::ResultSet &rows)
{
    QList<RowT> result;
    if (rows.isEmpty())
        return result;
    result.reserve(rows.size());
    const auto &columns = table.columns();
    QList<qsizetype> positions;
    for (const auto &column : columns)
        positions.append(rows.first().columns().indexOf(column.name));
    for (const auto &row : rows) {
        QList<SqlValue> values;
        values.reserve(columns.size());
        for (qsizetype i = 0; i < columns.size(); ++i)
            values.append(columns.at(i).fromSql(positions.at(i) < 0 ? QVariant() : row.at(positions.at(i))));
        result.append(RowT::fromValues(values));
    }
    return result;
}

// The same rows converted with `convert` (a row-to-entity mapper).
template <typename RowT, typename Convert>
auto readTypedRows(const TypedTable<RowT> &table, const replivo::ResultSet &rows, Convert convert)
{
    QList<std::invoke_result_t<Convert, const RowT &>> result;
    const QList<RowT> typed = readTypedRows(table, rows);
    result.reserve(typed.size());
    for (const RowT &row : typed)
        result.append(convert(row));
    return result;
}

// Sets the columns of `values` (all but the primary key) in the rows of `table` matching `where`,
// on a connection inside the caller's transaction.
void updateRowsOn(replivo::SqliteConnection &connection, const TableDescriptor &table, const ColumnValues &values,
                  const QString &where, const QVariantList &parameters);

} // namespace tovrik
