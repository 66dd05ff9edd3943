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

// A column the view derives from a declared date column: the instant its text names, in integer
// microseconds since the epoch, computed with SQLite's own date functions (so an index over it
// needs nothing the program registers). It is neither stored nor uploaded; it exists so that an
// index can serve an order or a range over the instant.
struct InstantColumn {
    QString name;
    QString source;

    // {"name", "source"}
    nlohmann::ordered_json toJson() const { return {{"name", name.toStdString()}, {"source", source.toStdString()}}; }
    friend bool operator==(const InstantColumn &, const InstantColumn &) = default;
};

} // namespace replivo
