#pragma once

#include "replivo/database/indexed_column.h"

#include <QList>
#include <QString>
#include <nlohmann/json.hpp>

namespace replivo {

class Table;

// An index of a schema table over one or more columns.
struct Index {
    QString name;
    QList<IndexedColumn> columns;

    // An ascending index over the named columns.
    static Index ascending(const QString &name, const QStringList &columnNames);

    // {"name", "columns": [indexed column, ...]}
    nlohmann::ordered_json toJson(const Table &table) const;

    friend bool operator==(const Index &, const Index &) = default;
};

} // namespace replivo
