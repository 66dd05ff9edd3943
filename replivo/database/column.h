#pragma once

#include "replivo/database/column_type.h"

#include <QString>
#include <nlohmann/json.hpp>

namespace replivo {

// One declared column of a schema table.
struct Column {
    QString name;
    ColumnType type = ColumnType::text;

    static Column text(const QString &name) { return {name, ColumnType::text}; }
    static Column integer(const QString &name) { return {name, ColumnType::integer}; }

    // {"name", "type"}
    nlohmann::ordered_json toJson() const
    {
        return {{"name", name.toStdString()}, {"type", sqlType(type).toStdString()}};
    }

    friend bool operator==(const Column &, const Column &) = default;
};

} // namespace replivo
