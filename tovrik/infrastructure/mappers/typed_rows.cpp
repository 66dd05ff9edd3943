/*
 * Builds and runs one UPDATE from a set of column values, leaving the key column out of the SET
 * list.
 */
#include "tovrik/infrastructure/mappers/typed_rows.h"

namespace tovrik {

void updateRowsOn(replivo::SqliteConnection &connection, const TableDescriptor &table, const ColumnValues &values,
                  const QString &where, const QVariantList &parameters)
{
    QStringList assignments;
    QVariantList bound;
    for (const auto &[name, value] : values) {
        if (name == table.primaryKey().name)
            continue;
        assignments.append(QStringLiteral("\"%1\" = ?").arg(name));
        bound.append(table.column(name).toSql(value));
    }
    if (assignments.isEmpty())
        return;
    // The caller's parameters go last because SQLite numbers the ? marks from left to right and
    // WHERE follows SET.
    bound.append(parameters);
    connection.execute(QStringLiteral("UPDATE \"%1\" SET %2 WHERE %3").arg(table.name(), assignments.join(QStringLiteral(", ")), where),
                       bound);
}

} // namespace tovrik
