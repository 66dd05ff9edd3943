#pragma once

#include "replivo/database/column.h"
#include "replivo/database/index.h"

#include <QList>
#include <QString>
#include <nlohmann/json.hpp>

#include <optional>

namespace replivo {

// One table of the sync-client schema. The extension adds the text primary key `id` and keeps
// the rows in a raw table named after the table; the view carries `viewName`, or the table's
// name when there is none.
class Table {
public:
    Table(QString name, QList<Column> columns, QList<Index> indexes = {}, bool localOnly = false,
          std::optional<QString> viewName = std::nullopt);

    const QString &name() const { return m_name; }
    const QList<Column> &columns() const { return m_columns; }
    const QList<Index> &indexes() const { return m_indexes; }
    bool localOnly() const { return m_localOnly; }
    const std::optional<QString> &viewName() const { return m_viewName; }
    const QList<InstantColumn> &instantColumns() const { return m_instantColumns; }
    // This table with `columns` derived by its view (indexes may name them).
    Table withInstantColumns(QList<InstantColumn> columns) const;
    // The view's column of each row's number in the raw table (its rowid), or none.
    const std::optional<QString> &rowNumberColumn() const { return m_rowNumberColumn; }
    Table withRowNumberColumn(QString name) const;

    // The declared column of that name, or null (an instant column is not declared).
    const Column *operator[](const QString &columnName) const;

    // Throws AssertionError with the first problem found.
    void validate() const;

    nlohmann::ordered_json toJson() const;

    friend bool operator==(const Table &, const Table &) = default;

private:
    QString m_name;
    QList<Column> m_columns;
    QList<Index> m_indexes;
    bool m_localOnly;
    std::optional<QString> m_viewName;
    QList<InstantColumn> m_instantColumns;
    std::optional<QString> m_rowNumberColumn;
};

} // namespace replivo
