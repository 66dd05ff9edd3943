/*
 * Creates, empties and reports on the bookkeeping tables that lie beside the ps_data tables in one
 * database. initCoreTables has to run first: the other functions query the tables it makes, and
 * clientId reads the row it stores. Creating and clearing each run in one savepoint and make sure
 * that a '$local' bucket row exists before they release it.
 */
#include "sync_extension/core_tables.h"

#include "sync_extension/identifier.h"
#include "sync_extension/sqlite_util.h"

#include "foundation/ids.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace sync_extension {

namespace {

constexpr std::int64_t kClearLocal = 1;

void ensureLocalBucket(sqlite3 *db)
{
    exec(db, "INSERT OR IGNORE INTO ps_buckets(name) VALUES ('$local')");
}

std::vector<std::string> rawTables(sqlite3 *db, bool includeLocal)
{
    // GLOB takes "_" literally, where LIKE would match any character. ps_data__lists fits the
    // first pattern; ps_data_local__lists has an "l" in place of the second underscore, so it is
    // found only through the second pattern, when ?1 is 1.
    Statement query(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND (name GLOB 'ps_data__*' OR (?1 AND name GLOB 'ps_data_local__*'))");
    query.bind(1, std::int64_t(includeLocal ? 1 : 0));
    std::vector<std::string> names;
    while (query.step()) {
        std::string name = *query.columnText(0);
        if (isPlainIdentifier(name))
            names.push_back(name);
    }
    return names;
}

bool hasColumn(sqlite3 *db, const char *table, const char *column)
{
    Statement query(db, "SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
    query.bind(1, std::string_view(table)).bind(2, std::string_view(column));
    return query.step();
}

} // namespace

void initCoreTables(sqlite3 *db)
{
    Savepoint savepoint(db, "powersync_init");
    // AUTOINCREMENT makes SQLite keep the highest ps_crud id in sqlite_sequence, which
    // powersync_crud reads to number transactions. The primary key of ps_oplog allows one op per
    // row and bucket; its index finds a row's ops across buckets.
    exec(db,
         "CREATE TABLE IF NOT EXISTS ps_crud(id INTEGER PRIMARY KEY AUTOINCREMENT, tx_id INTEGER, data TEXT);"
         "CREATE TABLE IF NOT EXISTS ps_buckets(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE,"
         " last_applied_op INTEGER NOT NULL DEFAULT 0, last_op INTEGER NOT NULL DEFAULT 0,"
         " target_op INTEGER NOT NULL DEFAULT 0);"
         "CREATE TABLE IF NOT EXISTS ps_kv(key TEXT PRIMARY KEY NOT NULL, value BLOB);"
         "CREATE TABLE IF NOT EXISTS ps_sync_state(priority INTEGER PRIMARY KEY NOT NULL,"
         " last_synced_at INTEGER NOT NULL);"
         "CREATE TABLE IF NOT EXISTS ps_oplog(bucket INTEGER NOT NULL, op_id INTEGER NOT NULL,"
         " row_type TEXT NOT NULL, row_id TEXT NOT NULL, data TEXT NOT NULL,"
         " PRIMARY KEY(bucket, row_type, row_id)) WITHOUT ROWID;"
         "CREATE INDEX IF NOT EXISTS ps_oplog_row ON ps_oplog(row_type, row_id, op_id);"
         "CREATE TABLE IF NOT EXISTS ps_updated_rows(row_type TEXT NOT NULL, row_id TEXT NOT NULL,"
         " PRIMARY KEY(row_type, row_id)) WITHOUT ROWID;"
         "CREATE TABLE IF NOT EXISTS ps_untyped(type TEXT NOT NULL, id TEXT NOT NULL, data TEXT NOT NULL,"
         " PRIMARY KEY(type, id)) WITHOUT ROWID;"
         "CREATE TABLE IF NOT EXISTS ps_uploaded_rows(row_type TEXT NOT NULL, row_id TEXT NOT NULL,"
         " PRIMARY KEY(row_type, row_id)) WITHOUT ROWID;");
    // Files made before the sync engine kept its counts lack these columns.
    for (const char *column : {"priority", "count_at_last", "count_since_last"}) {
        // The CREATE above omits these three columns, so new files get them here too. SQLite has
        // no ADD COLUMN IF NOT EXISTS, hence the check, and a NOT NULL column needs a default for
        // the rows already there.
        if (!hasColumn(db, "ps_buckets", column))
            exec(db, std::string("ALTER TABLE ps_buckets ADD COLUMN ") + column + " INTEGER NOT NULL DEFAULT 0");
    }
    ensureLocalBucket(db);
    // Each call makes a new UUID, but the insert does nothing once the key exists, so the client
    // id stays the same.
    Statement insertClientId(db, "INSERT OR IGNORE INTO ps_kv(key, value) VALUES ('client_id', ?)");
    insertClientId.bind(1, foundation::Ids::uuidV4().toStdString()).run();
    savepoint.release();
}

void clearData(sqlite3 *db, std::int64_t flags)
{
    Savepoint savepoint(db, "powersync_clear");
    for (const std::string &table : rawTables(db, (flags & kClearLocal) != 0))
        exec(db, "DELETE FROM " + quoteIdentifier(table));
    // ps_kv is not in this list, so the client id survives. sqlite_sequence is untouched too: if
    // the last queued entry had id 5, the next one after clearing gets 6.
    exec(db,
         "DELETE FROM ps_crud; DELETE FROM ps_buckets; DELETE FROM ps_sync_state; DELETE FROM ps_oplog;"
         " DELETE FROM ps_updated_rows; DELETE FROM ps_untyped; DELETE FROM ps_uploaded_rows;");
    // The DELETE above took '$local' along; this puts it back with zero positions.
    ensureLocalBucket(db);
    savepoint.release();
}

nlohmann::ordered_json coreStatus(sqlite3 *db, bool connected, bool connecting, nlohmann::ordered_json downloading)
{
    using Json = nlohmann::ordered_json;
    Json priorities = Json::array();
    Statement query(db, "SELECT priority, last_synced_at FROM ps_sync_state ORDER BY priority");
    while (query.step()) {
        // Only priorities with a stored row are listed, so has_synced is true for each of them.
        priorities.push_back(Json{{"priority", query.columnInt(0)},
                                  {"has_synced", true},
                                  {"last_synced_at", query.columnInt(1)}});
    }
    return Json{{"connected", connected},
                {"connecting", connecting},
                {"priority_status", std::move(priorities)},
                {"downloading", std::move(downloading)},
                {"streams", Json::array()}};
}

std::string offlineSyncStatus(sqlite3 *db)
{
    return coreStatus(db, false, false, nullptr).dump();
}

std::string clientId(sqlite3 *db)
{
    Statement query(db, "SELECT value FROM ps_kv WHERE key = 'client_id'");
    if (!query.step() || query.columnIsNull(0))
        throw ExtensionError("powersync_client_id: powersync_init has not run");
    return *query.columnText(0);
}

} // namespace sync_extension
