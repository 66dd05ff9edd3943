#include "sync_extension/schema_replacer.h"

#include "sync_extension/bucket_store.h"
#include "sync_extension/identifier.h"
#include "sync_extension/sqlite_util.h"
#include "sync_extension/view_sql.h"

#include <map>
#include <optional>
#include <vector>

namespace sync_extension {

namespace {

std::vector<std::string> managedViews(sqlite3 *db)
{
    Statement query(db, "SELECT name FROM sqlite_master WHERE type = 'view' AND instr(sql, ?) > 0");
    query.bind(1, ViewSql::kViewMarker);
    std::vector<std::string> names;
    while (query.step())
        names.push_back(*query.columnText(0));
    return names;
}

// Indexes this extension made: on a raw table, named "<raw table>__<index>".
std::map<std::string, std::string> managedIndexes(sqlite3 *db)
{
    Statement query(db,
                    "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"
                    " AND (tbl_name GLOB 'ps_data__*' OR tbl_name GLOB 'ps_data_local__*')"
                    " AND substr(name, 1, length(tbl_name) + 2) = tbl_name || '__'");
    std::map<std::string, std::string> indexes;
    while (query.step())
        indexes[*query.columnText(0)] = *query.columnText(1);
    return indexes;
}

std::string dropStatement(const char *kind, const std::string &name)
{
    // Names read back from sqlite_master may be anything; quote them with doubled quotes.
    std::string escaped;
    for (char c : name)
        escaped += c == '"' ? std::string("\"\"") : std::string(1, c);
    return std::string("DROP ") + kind + " IF EXISTS \"" + escaped + "\"";
}

bool hasColumn(sqlite3 *db, const std::string &table, const std::string &column)
{
    // table_xinfo: table_info leaves generated columns out.
    Statement query(db, "SELECT 1 FROM pragma_table_xinfo(?) WHERE name = ?");
    query.bind(1, table).bind(2, column);
    return query.step();
}

struct GeneratedColumn {
    std::string table;
    ViewSql::ColumnSql column;
};

// The statements that make a schema's tables, their generated columns, views and triggers, in
// order; joined, they are the fingerprint of what the last replacement built.
struct SchemaStatements {
    std::vector<std::string> tables;
    std::vector<GeneratedColumn> columns;
    std::vector<std::string> viewsAndTriggers;
    std::map<std::string, std::string> indexes;

    std::string fingerprint() const
    {
        std::string joined;
        for (const std::string &statement : tables)
            joined.append(statement).append(";\n");
        for (const GeneratedColumn &generated : columns)
            joined.append(generated.column.sql).append(";\n");
        for (const std::string &statement : viewsAndTriggers)
            joined.append(statement).append(";\n");
        for (const auto &[name, sql] : indexes)
            joined.append(sql).append(";\n");
        return joined;
    }
};

constexpr const char *kAppliedSchemaKey = "applied_schema";

std::optional<std::string> appliedSchema(sqlite3 *db)
{
    Statement query(db, "SELECT value FROM ps_kv WHERE key = ?");
    query.bind(1, kAppliedSchemaKey);
    if (!query.step())
        return std::nullopt;
    return query.columnText(0);
}

} // namespace

void replaceSchema(sqlite3 *db, const std::string &schemaJson)
{
    const std::vector<TableDefinition> tables = parseSchema(schemaJson);

    SchemaStatements wanted;
    for (const TableDefinition &table : tables) {
        ViewSql sql(table);
        wanted.tables.push_back(sql.createRawTable());
        for (ViewSql::ColumnSql &column : sql.dateTextColumns())
            wanted.columns.push_back({table.rawTableName(), std::move(column)});
        wanted.viewsAndTriggers.push_back(sql.createView());
        for (const std::string &trigger : sql.createTriggers())
            wanted.viewsAndTriggers.push_back(trigger);
        for (const auto &index : sql.indexes())
            wanted.indexes[index.name] = index.sql;
    }
    // Every start asks for the schema in force again: when the last replacement built exactly these
    // statements and its views are all there, there is nothing to do (dropping and recreating every
    // view and trigger is most of the cost of opening the database).
    const std::string fingerprint = wanted.fingerprint();
    if (appliedSchema(db) == fingerprint && managedViews(db).size() == tables.size())
        return;

    Savepoint savepoint(db, "powersync_replace_schema");
    for (const std::string &view : managedViews(db))
        exec(db, dropStatement("VIEW", view));
    for (const std::string &statement : wanted.tables)
        exec(db, statement);
    // A raw table made before keeps its rows and gains the columns (virtual: nothing is rewritten).
    for (const GeneratedColumn &generated : wanted.columns) {
        if (!hasColumn(db, generated.table, generated.column.name))
            exec(db, generated.column.sql);
    }
    for (const std::string &statement : wanted.viewsAndTriggers)
        exec(db, statement);
    const std::map<std::string, std::string> &wantedIndexes = wanted.indexes;

    // Indexes are kept when unchanged: rebuilding them on every start would cost a full scan.
    std::map<std::string, std::string> existing = managedIndexes(db);
    for (const auto &[name, sql] : existing) {
        auto wanted = wantedIndexes.find(name);
        if (wanted == wantedIndexes.end() || wanted->second != sql)
            exec(db, dropStatement("INDEX", name));
    }
    for (const auto &[name, sql] : wantedIndexes) {
        auto found = existing.find(name);
        if (found == existing.end() || found->second != sql)
            exec(db, sql);
    }
    // Last: the raw tables' triggers may use any view of the schema.
    for (const TableDefinition &table : tables) {
        if (!table.localOnly)
            BucketStore::adoptUntyped(db, table.name, table.rawTableName());
    }
    Statement remember(db, "INSERT OR REPLACE INTO ps_kv(key, value) VALUES (?, ?)");
    remember.bind(1, kAppliedSchemaKey).bind(2, fingerprint);
    remember.step();
    savepoint.release();
}

} // namespace sync_extension
