#include "sync_extension/schema_replacer.h"

#include "sync_extension/bucket_store.h"
#include "sync_extension/identifier.h"
#include "sync_extension/sqlite_util.h"
#include "sync_extension/view_sql.h"

#include <map>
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

} // namespace

void replaceSchema(sqlite3 *db, const std::string &schemaJson)
{
    const std::vector<TableDefinition> tables = parseSchema(schemaJson);

    Savepoint savepoint(db, "powersync_replace_schema");
    for (const std::string &view : managedViews(db))
        exec(db, dropStatement("VIEW", view));

    std::map<std::string, std::string> wantedIndexes;
    for (const TableDefinition &table : tables) {
        ViewSql sql(table);
        exec(db, sql.createRawTable());
        exec(db, sql.createView());
        for (const std::string &trigger : sql.createTriggers())
            exec(db, trigger);
        for (const auto &index : sql.indexes())
            wantedIndexes[index.name] = index.sql;
    }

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
    savepoint.release();
}

} // namespace sync_extension
