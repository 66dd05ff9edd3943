/*
 * Describes a table by a column list whose order the other methods rely on. selectList writes the
 * labels that readValues looks up, readValues returns values by position, and rowColumnValues
 * pairs such positions with names again. checkIntegrity works by name instead, so it also takes
 * partial value sets.
 */
#include "tovrik/infrastructure/database/table_descriptor.h"

#include <stdexcept>

namespace tovrik {

namespace {

// Returns cend() when the name is missing, which callers must test before reading; of duplicate
// names the first wins.
const ColumnValues::const_iterator findValue(const ColumnValues &values, const QString &name)
{
    return std::find_if(values.cbegin(), values.cend(), [&name](const auto &entry) { return entry.first == name; });
}

} // namespace

TableDescriptor::TableDescriptor(QString name, QList<ColumnDeclaration> columns)
    : m_name(std::move(name)), m_columns(std::move(columns))
{
}

const ColumnDeclaration &TableDescriptor::column(const QString &name) const
{
    for (const auto &column : m_columns) {
        if (column.name == name)
            return column;
    }
    throw std::out_of_range(QStringLiteral("%1 has no column %2").arg(m_name, name).toStdString());
}

QList<SqlValue> TableDescriptor::readValues(const replivo::Row &row, const QString &prefix) const
{
    QList<SqlValue> values;
    values.reserve(m_columns.size());
    for (const auto &column : m_columns) {
        // With prefix "t" the column `id` is read under "t.id", the label selectList("t") gives
        // it; without a prefix it is read under "id".
        const QString label = prefix.isEmpty() ? column.name : prefix + QLatin1Char('.') + column.name;
        values.append(column.fromSql(row[label]));
    }
    return values;
}

QString TableDescriptor::selectList(const QString &alias) const
{
    QStringList parts;
    for (const auto &column : m_columns)
        parts.append(QStringLiteral("\"%1\".\"%2\" AS \"%1.%2\"").arg(alias, column.name));
    return parts.join(QStringLiteral(", "));
}

QList<IntegrityFinding> TableDescriptor::checkIntegrity(const ColumnValues &values, bool isInserting) const
{
    QList<IntegrityFinding> findings;
    for (const auto &column : m_columns) {
        if (column.kind == ColumnKind::enumeration)
            continue;
        const auto found = findValue(values, column.name);
        // Present and missing are separate cases: a null in a NOT NULL column is reported for
        // updates as well, while a missing column matters only to an insert, since an update may
        // name just the columns it changes.
        if (found != values.cend()) {
            if (!column.nullable && isNull(found->second))
                findings.append({column.name, QStringLiteral("This column is not nullable and doesn't have a default value. "
                                                             "Null fields thus can't be inserted.")});
        } else if (isInserting && column.requiredOnInsert()) {
            findings.append({column.name, QStringLiteral("This value was required, but isn't present")});
        }
    }
    return findings;
}

// Takes values in column order, at least one per column, as readValues returns them.
ColumnValues TableDescriptor::rowColumnValues(const QList<SqlValue> &values) const
{
    ColumnValues result;
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        // A null in a NOT NULL column is kept rather than dropped, so that checkIntegrity can
        // report it as a null instead of taking the column for missing.
        if (!isNull(values.at(i)) || !m_columns.at(i).nullable)
            result.append({m_columns.at(i).name, values.at(i)});
    }
    return result;
}

} // namespace tovrik
