/*
 * Turns each insert into an eponymous virtual table into a JSON entry appended to ps_crud. xUpdate
 * checks the values, builds the text and runs statements that the connection's CrudTable keeps
 * between calls; ps_crud must exist by then, because they are prepared against it. The transaction
 * hooks only clear a flag: the first insert after that picks a new transaction id and later ones
 * share it. Reading the table yields no rows.
 */
#include "sync_extension/crud_module.h"

#include "sync_extension/row_json.h"
#include "sync_extension/sqlite_util.h"

#include <cstring>
#include <memory>
#include <string>

namespace sync_extension {

namespace {

// The order must match the columns declared in xConnect, since xUpdate and entryJson index
// SQLite's value array with these numbers.
enum CrudColumn { Op, Id, Type, Data, Old, Metadata };

// One instance per connection (the table is eponymous). The transaction id is the id that the
// first queued entry of the transaction receives, so it is unique and rises like the entries.
// A savepoint rolled back after that entry keeps the id for the rest of the transaction, which
// stays unique because the next entry takes the same id again.
struct CrudTable : sqlite3_vtab {
    sqlite3 *db = nullptr;
    // Both statements are prepared together by the first insert and dropped together on an error,
    // so testing insert alone is enough.
    std::unique_ptr<Statement> insert;
    std::unique_ptr<Statement> nextId;
    bool inTransaction = false;
    sqlite3_int64 transactionId = 0;
    std::string entry;
};

struct EmptyCursor : sqlite3_vtab_cursor {};

std::string text(sqlite3_value *value)
{
    // The text is fetched before its length, because the conversion to text can change the byte
    // count. SQL NULL gives an empty string.
    auto bytes = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return bytes ? std::string(bytes, size_t(sqlite3_value_bytes(value))) : std::string();
}

bool isText(sqlite3_value *value)
{
    return sqlite3_value_type(value) == SQLITE_TEXT;
}

int setError(sqlite3_vtab *table, const std::string &message)
{
    sqlite3_free(table->zErrMsg);
    // SQLite releases zErrMsg with sqlite3_free, so the message must come from its own allocator.
    // The "%s" keeps percent signs in the message from being read as formats.
    table->zErrMsg = sqlite3_mprintf("%s", message.c_str());
    return SQLITE_ERROR;
}

int xConnect(sqlite3 *db, void *, int, const char *const *, sqlite3_vtab **out, char **)
{
    int rc = sqlite3_declare_vtab(db, "CREATE TABLE x(op TEXT, id TEXT, type TEXT, data TEXT, old TEXT, metadata TEXT)");
    if (rc != SQLITE_OK)
        return rc;
    // Written from the view triggers, also when the schema is not trusted.
    sqlite3_vtab_config(db, SQLITE_VTAB_INNOCUOUS);
    // The parentheses zero the sqlite3_vtab base, so zErrMsg starts as null and setError can free
    // it the first time.
    auto table = new CrudTable();
    table->db = db;
    *out = table;
    return SQLITE_OK;
}

int xDisconnect(sqlite3_vtab *vtab)
{
    delete static_cast<CrudTable *>(vtab);
    return SQLITE_OK;
}

int xBestIndex(sqlite3_vtab *, sqlite3_index_info *info)
{
    info->estimatedCost = 1;
    info->estimatedRows = 0;
    return SQLITE_OK;
}

int xOpen(sqlite3_vtab *, sqlite3_vtab_cursor **out)
{
    *out = new EmptyCursor();
    return SQLITE_OK;
}

int xClose(sqlite3_vtab_cursor *cursor)
{
    delete static_cast<EmptyCursor *>(cursor);
    return SQLITE_OK;
}

int xFilter(sqlite3_vtab_cursor *, int, const char *, int, sqlite3_value **) { return SQLITE_OK; }
int xNext(sqlite3_vtab_cursor *) { return SQLITE_OK; }
// At the end from the start, so a SELECT finds nothing; the queued entries are read from ps_crud
// itself.
int xEof(sqlite3_vtab_cursor *) { return 1; }
int xColumn(sqlite3_vtab_cursor *, sqlite3_context *context, int)
{
    sqlite3_result_null(context);
    return SQLITE_OK;
}
int xRowid(sqlite3_vtab_cursor *, sqlite3_int64 *rowid)
{
    *rowid = 0;
    return SQLITE_OK;
}

void appendString(std::string &json, sqlite3_value *value)
{
    appendJsonString(json, sqlite3_value_text(value), sqlite3_value_bytes(value));
}

// Written into one buffer that the table keeps, so that a batch of rows reuses its memory.
void entryJson(std::string &json, sqlite3_value **values)
{
    json.assign("{\"op\":");
    appendString(json, values[Op]);
    json += ",\"type\":";
    appendString(json, values[Type]);
    json += ",\"id\":";
    appendString(json, values[Id]);
    // data and old arrive as JSON object texts written by the view triggers.
    for (const auto &[column, key] : {std::pair{Data, ",\"data\":"}, std::pair{Old, ",\"old\":"}}) {
        // Spliced in unquoted, so the value stays a nested object; for NULL the key is left out
        // altogether.
        if (sqlite3_value_type(values[column]) != SQLITE_NULL) {
            json += key;
            json.append(reinterpret_cast<const char *>(sqlite3_value_text(values[column])), size_t(sqlite3_value_bytes(values[column])));
        }
    }
    // Unlike data and old, metadata is written as a JSON string, even if its text looks like JSON.
    if (sqlite3_value_type(values[Metadata]) != SQLITE_NULL) {
        json += ",\"metadata\":";
        appendString(json, values[Metadata]);
    }
    json += '}';
}

bool isObjectText(sqlite3_value *value)
{
    // NULL passes because entryJson then omits the key. For texts only the first byte is looked
    // at, so leading whitespace is refused.
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return true;
    if (!isText(value))
        return false;
    auto bytes = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return bytes && bytes[0] == '{';
}

int xUpdate(sqlite3_vtab *vtab, int argc, sqlite3_value **argv, sqlite3_int64 *)
{
    auto table = static_cast<CrudTable *>(vtab);
    // SQLite passes a single argument for a DELETE and the old rowid in argv[0] for an UPDATE; an
    // INSERT has NULL there. argv[1] is the new rowid, so the columns begin at argv + 2.
    if (argc == 1 || sqlite3_value_type(argv[0]) != SQLITE_NULL)
        return setError(vtab, "powersync_crud only accepts inserts");
    sqlite3_value **values = argv + 2;
    const std::string op = text(values[Op]);
    if (op != "PUT" && op != "PATCH" && op != "DELETE")
        return setError(vtab, "powersync_crud: unknown operation " + op);
    if (!isText(values[Id]) || !isText(values[Type]))
        return setError(vtab, "powersync_crud: id and type must be texts");
    if (!isObjectText(values[Data]) || !isObjectText(values[Old]))
        return setError(vtab, "powersync_crud: data and old must be JSON objects");
    try {
        if (!table->insert) {
            table->insert = std::make_unique<Statement>(table->db, "INSERT INTO ps_crud(tx_id, data) VALUES (?, ?)",
                                                        SQLITE_PREPARE_PERSISTENT);
            table->nextId = std::make_unique<Statement>(
                table->db, "SELECT coalesce((SELECT seq FROM sqlite_sequence WHERE name = 'ps_crud'), 0) + 1",
                SQLITE_PREPARE_PERSISTENT);
        }
        // With 41 as the last id in sqlite_sequence, the transaction id becomes 42, and the first
        // two entries get ids 42 and 43, both with tx_id 42. Before the first entry ever there is
        // no sequence row, and coalesce makes the id 1.
        if (!table->inTransaction) {
            table->nextId->step();
            table->transactionId = table->nextId->columnInt(0);
            table->nextId->reset();
            // Set only after the id was read, so a failure above lets the next insert try again.
            table->inTransaction = true;
        }
        Statement &insert = *table->insert;
        entryJson(table->entry, values);
        insert.bind(1, std::int64_t(table->transactionId)).bindStatic(2, table->entry);
        insert.run();
        insert.reset();
    } catch (const ExtensionError &error) {
        // The exception must not travel through SQLite's C code, so it ends here as an error code.
        // The next insert prepares both statements anew.
        table->insert.reset();
        table->nextId.reset();
        return setError(vtab, error.what());
    }
    return SQLITE_OK;
}

// Serves begin, commit and rollback alike. No id is taken here, so a transaction that queues
// nothing uses none up.
int endTransaction(sqlite3_vtab *vtab)
{
    static_cast<CrudTable *>(vtab)->inTransaction = false;
    return SQLITE_OK;
}

sqlite3_module crudModule()
{
    sqlite3_module module;
    std::memset(&module, 0, sizeof module);
    // Version 1 has no savepoint methods, so the table is not told when a savepoint rolls back and
    // keeps its transaction id.
    module.iVersion = 1;
    module.xCreate = nullptr; // eponymous only: usable as powersync_crud without CREATE
    module.xConnect = xConnect;
    module.xBestIndex = xBestIndex;
    module.xDisconnect = xDisconnect;
    module.xDestroy = xDisconnect;
    module.xOpen = xOpen;
    module.xClose = xClose;
    module.xFilter = xFilter;
    module.xNext = xNext;
    module.xEof = xEof;
    module.xColumn = xColumn;
    module.xRowid = xRowid;
    module.xUpdate = xUpdate;
    module.xBegin = endTransaction;
    module.xCommit = endTransaction;
    module.xRollback = endTransaction;
    return module;
}

} // namespace

int registerCrudModule(sqlite3 *db)
{
    // SQLite keeps the pointer, not a copy, so the module must outlive every connection that
    // registers it.
    static const sqlite3_module module = crudModule();
    return sqlite3_create_module_v2(db, "powersync_crud", &module, nullptr, nullptr);
}

} // namespace sync_extension
