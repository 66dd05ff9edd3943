#pragma once

#include "replivo/database/table.h"

#include <QList>
#include <QString>
#include <nlohmann/json.hpp>

namespace replivo {

// The sync-client schema handed to the sync extension: its tables in order. Raw table
// definitions are not used by this application and are always empty.
class Schema {
public:
    explicit Schema(QList<Table> tables) : m_tables(std::move(tables)) {}

    const QList<Table> &tables() const { return m_tables; }

    // Validates every table in order, then refuses a table name used twice (AssertionError).
    void validate() const;

    // {"raw_tables": [], "tables": [table, ...]}
    nlohmann::ordered_json toJson() const;
    // The compact JSON text passed to powersync_replace_schema and to the sync worker.
    QString toJsonText() const;

    friend bool operator==(const Schema &, const Schema &) = default;

private:
    QList<Table> m_tables;
};

} // namespace replivo
