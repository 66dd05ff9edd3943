/*
 * Holds the description of one table, checks it and writes it as JSON. The two with-methods return
 * changed copies, so a table can be built up in a chain while the original stays as it was.
 * Neither the constructor nor toJson calls validate, so a caller has to run it to learn of a bad
 * definition. The checks there build on each other: names gathered from the columns decide what
 * the indexes may refer to.
 */
#include "replivo/database/table.h"

#include "replivo/database/assertion_error.h"

#include <QSet>

namespace replivo {

namespace {

// Counts declared columns alone: 1999 pass, 2000 are refused. Instant columns, the row number
// column and id do not count towards it.
constexpr int kMaxColumns = 1999;

// True when the name holds one of the listed characters or any white space: "my.items" and "my
// items" are refused, "my_items" passes.
bool hasForbiddenCharacter(const QString &name)
{
    static const QString forbidden = QStringLiteral("\"'%,.#[]");
    for (QChar c : name) {
        if (forbidden.contains(c) || c.isSpace())
            return true;
    }
    return false;
}

} // namespace

Table::Table(QString name, QList<Column> columns, QList<Index> indexes, bool localOnly, std::optional<QString> viewName)
    : m_name(std::move(name)),
      m_columns(std::move(columns)),
      m_indexes(std::move(indexes)),
      m_localOnly(localOnly),
      m_viewName(std::move(viewName))
{
}

// Replaces the instant columns set earlier instead of adding to them. Nothing is checked until
// validate runs.
Table Table::withInstantColumns(QList<InstantColumn> columns) const
{
    Table table = *this;
    table.m_instantColumns = std::move(columns);
    return table;
}

Table Table::withRowNumberColumn(QString name) const
{
    Table table = *this;
    table.m_rowNumberColumn = std::move(name);
    return table;
}

// The pointer leads into this table's own list, so it must not outlive the table or be kept across
// an assignment to it.
const Column *Table::operator[](const QString &columnName) const
{
    for (const Column &column : m_columns) {
        if (column.name == columnName)
            return &column;
    }
    return nullptr;
}

void Table::validate() const
{
    if (m_columns.size() > kMaxColumns)
        throw AssertionError(QStringLiteral("Table %1 has more than %2 columns, which is not supported").arg(m_name, QString::number(kMaxColumns)));
    if (hasForbiddenCharacter(m_name))
        throw AssertionError(QStringLiteral("Invalid characters in table name: %1").arg(m_name));
    if (m_viewName && hasForbiddenCharacter(*m_viewName))
        throw AssertionError(QStringLiteral("Invalid characters in view name: %1").arg(*m_viewName));

    // Grows in step with the checks: declared columns first, then instant ones, so each name is
    // compared with those before it.
    QSet<QString> columnNames;
    for (const Column &column : m_columns) {
        if (column.name == QLatin1String("id"))
            throw AssertionError(QStringLiteral("%1: id column is automatically added, custom id columns are not supported").arg(m_name));
        if (columnNames.contains(column.name))
            throw AssertionError(QStringLiteral("Duplicate column %1.%2").arg(m_name, column.name));
        if (hasForbiddenCharacter(column.name))
            throw AssertionError(QStringLiteral("Invalid characters in column name: %1.%2").arg(m_name, column.name));
        columnNames.insert(column.name);
    }

    // The source is looked up among declared columns only, so an instant column cannot be derived
    // from another instant column.
    for (const InstantColumn &column : m_instantColumns) {
        const Column *source = (*this)[column.source];
        if (!source || source->type != ColumnType::text)
            throw AssertionError(QStringLiteral("%1: instant column %2 needs a declared text column, not %3").arg(m_name, column.name, column.source));
        if (columnNames.contains(column.name) || column.name == QLatin1String("id") || hasForbiddenCharacter(column.name))
            throw AssertionError(QStringLiteral("Invalid or duplicate instant column %1.%2").arg(m_name, column.name));
        columnNames.insert(column.name);
    }
    // This name is not added to columnNames, so an index that names the row number column fails
    // below as not found.
    if (m_rowNumberColumn &&
        (columnNames.contains(*m_rowNumberColumn) || *m_rowNumberColumn == QLatin1String("id") || hasForbiddenCharacter(*m_rowNumberColumn)))
        throw AssertionError(QStringLiteral("Invalid or duplicate row number column %1.%2").arg(m_name, *m_rowNumberColumn));

    QSet<QString> indexNames;
    for (const Index &index : m_indexes) {
        if (indexNames.contains(index.name))
            throw AssertionError(QStringLiteral("Duplicate index %1.%2").arg(m_name, index.name));
        if (hasForbiddenCharacter(index.name))
            throw AssertionError(QStringLiteral("Invalid characters in index name: %1.%2").arg(m_name, index.name));
        // By now columnNames holds declared and instant columns, so an index may use both; id is
        // let through separately because it is never declared.
        for (const IndexedColumn &column : index.columns) {
            if (!columnNames.contains(column.name) && column.name != QLatin1String("id"))
                throw AssertionError(QStringLiteral("Column %1.%2 not found for index %3").arg(m_name, column.name, index.name));
        }
        indexNames.insert(index.name);
    }
}

nlohmann::ordered_json Table::toJson() const
{
    auto columnsJson = nlohmann::ordered_json::array();
    for (const Column &column : m_columns)
        columnsJson.push_back(column.toJson());
    auto indexesJson = nlohmann::ordered_json::array();
    for (const Index &index : m_indexes)
        indexesJson.push_back(index.toJson(*this));
    // Keys keep the order written here. Without a view name, view_name is still present, as null.
    nlohmann::ordered_json json = {{"name", m_name.toStdString()},
                                   {"view_name", m_viewName ? nlohmann::ordered_json(m_viewName->toStdString()) : nlohmann::ordered_json()},
                                   {"local_only", m_localOnly},
                                   {"insert_only", false},
                                   {"columns", columnsJson},
                                   {"indexes", indexesJson},
                                   {"ignore_empty_update", false},
                                   {"include_metadata", false}};
    // Unlike view_name, the two optional keys below are left out when unset, so a plain table
    // yields just the eight keys above.
    if (!m_instantColumns.isEmpty()) {
        auto instantJson = nlohmann::ordered_json::array();
        for (const InstantColumn &column : m_instantColumns)
            instantJson.push_back(column.toJson());
        json["instant_columns"] = instantJson;
    }
    if (m_rowNumberColumn)
        json["row_number_column"] = m_rowNumberColumn->toStdString();
    return json;
}

} // namespace replivo
