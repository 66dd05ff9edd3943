#pragma once

#include "sync_extension/table_definition.h"

#include <string>
#include <vector>

namespace sync_extension {

// The SQL objects the extension keeps for one schema table: its raw table, its view with the
// triggers that route writes to the raw table (and, for synced tables, to the upload queue), and
// its indexes on the raw table. Further triggers on the raw tables (search, hierarchy) belong to
// the application and are left alone.
class ViewSql {
public:
    // Marks the views this extension created, so that a schema replacement finds them again.
    static constexpr const char *kViewMarker = "/* powersync view */";

    explicit ViewSql(const TableDefinition &table) : m_table(table) {}

    std::string createRawTable() const;

    struct ColumnSql {
        std::string name;
        std::string sql; // the ALTER TABLE that adds it
    };
    // The raw table's generated columns: the text of every date column an instant column reads.
    std::vector<ColumnSql> dateTextColumns() const;
    std::string createView() const;
    std::vector<std::string> createTriggers() const;

    struct IndexSql {
        std::string name;
        std::string sql; // as SQLite keeps it in sqlite_master
    };
    std::vector<IndexSql> indexes() const;

    // The value of one column as the view reads it from the raw row.
    std::string columnExpression(const std::string &columnName) const;

    // The instant a date text names, in integer microseconds since the epoch, in SQLite's own
    // functions: "YYYY-MM-DD", then optionally "T" or a blank and "HH:MM" or "HH:MM:SS", then a
    // fraction (digits past the sixth dropped) and "Z" or an offset "+HH:MM", "+HHMM" or "+HH" (a
    // blank before it allowed) after the seconds; no zone reads as UTC. NULL for NULL and for any other text (also for "now", which
    // would make the value depend on the time it is computed).
    static std::string instantExpression(const std::string &text);

private:
    static std::string dateTextColumn(const std::string &source);
    std::string jsonValue(const std::string &columnName) const;
    std::string jsonOf(const char *row) const;

    const TableDefinition &m_table;
};

} // namespace sync_extension
