#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace sync_extension {

// One table of the schema handed to powersync_replace_schema, checked for what the extension
// builds SQL from.
struct TableDefinition {
    struct Column {
        std::string name;
        std::string type; // "TEXT" or "INTEGER"
    };
    // A column the view derives from a declared date column (see ViewSql::instantExpression).
    struct InstantColumn {
        std::string name;
        std::string source;
    };
    struct IndexedColumn {
        std::string name;
        bool ascending = true;
    };
    struct Index {
        std::string name;
        std::vector<IndexedColumn> columns;
    };

    std::string name;
    std::optional<std::string> viewName;
    bool localOnly = false;
    bool ignoreEmptyUpdate = false;
    std::vector<Column> columns;
    std::vector<Index> indexes;
    std::vector<InstantColumn> instantColumns;
    // A view column holding each row's rowid in the raw table, which a join can look rows up by.
    std::optional<std::string> rowNumberColumn;

    // "ps_data__<name>" for a synced table, "ps_data_local__<name>" for a local-only one.
    std::string rawTableName() const;
    // The view name, or the table name when there is none.
    std::string effectiveViewName() const;
    const Column *column(const std::string &columnName) const;
    const InstantColumn *instantColumn(const std::string &columnName) const;

    // Throws ExtensionError naming the offending part.
    static TableDefinition fromJson(const nlohmann::json &json);
};

// Parses the schema JSON text: {"tables": [...], "raw_tables": [...]}. Every name must be a plain
// identifier, views and tables unique, index columns declared (or "id").
std::vector<TableDefinition> parseSchema(const std::string &json);

} // namespace sync_extension
