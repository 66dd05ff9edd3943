/*
 * Makes the extension's operations callable from SQL. SQLite calls sqlite3_powersync_init for a
 * connection, which registers the scalar functions first and the crud module after them, stopping
 * at the first failing result code. A function body takes its arguments out of the SQLite values,
 * hands the work to the bucket store, the schema replacer or the core tables on the calling
 * connection, and sets the result. Bodies that can fail with an ExtensionError run inside guarded,
 * so the failure reaches the caller as an SQL error. No state is kept here between calls.
 */
#include "sync_extension/sync_extension.h"

#include "sync_extension/bucket_store.h"
#include "sync_extension/core_tables.h"
#include "sync_extension/crud_module.h"
#include "sync_extension/json_diff.h"
#include "sync_extension/row_json.h"
#include "sync_extension/schema_replacer.h"
#include "sync_extension/sqlite_util.h"
#include "sync_extension/sync_engine.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <string>
#include <vector>

namespace sync_extension {

namespace {

// Copies the argument as UTF-8. An SQL NULL gives an empty string, so a caller that must tell the
// two apart checks the type itself.
std::string textArgument(sqlite3_value *value)
{
    // The text call has to precede the byte count: it may convert the value, and the count is that
    // of the converted form. Taking the length from SQLite also keeps text after an embedded NUL.
    auto bytes = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return bytes ? std::string(bytes, size_t(sqlite3_value_bytes(value))) : std::string();
}

// Runs `body`, turning a thrown failure into the statement's error.
template <typename Body>
void guarded(sqlite3_context *context, Body body)
{
    // SQLite calls these functions from C code, through which a C++ exception must not unwind.
    try {
        body();
    } catch (const ExtensionError &error) {
        sqlite3_result_error(context, error.what(), -1);
        // Set after the message, because sqlite3_result_error resets the code to SQLITE_ERROR.
        sqlite3_result_error_code(context, error.code());
    } catch (const std::exception &error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

void resultText(sqlite3_context *context, const std::string &text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes before returning; callers pass temporaries that
    // are gone once the function ends.
    sqlite3_result_text(context, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

void rsVersion(sqlite3_context *context, int, sqlite3_value **)
{
    sqlite3_result_text(context, kVersion, -1, SQLITE_STATIC);
}

void init(sqlite3_context *context, int, sqlite3_value **)
{
    guarded(context, [&] {
        initCoreTables(sqlite3_context_db_handle(context));
        sqlite3_result_null(context);
    });
}

void replaceSchemaFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    guarded(context, [&] {
        // Without this check a number would be converted to text and a NULL would arrive as an
        // empty schema.
        if (sqlite3_value_type(argv[0]) != SQLITE_TEXT)
            throw ExtensionError("powersync_replace_schema: the schema must be JSON text");
        replaceSchema(sqlite3_context_db_handle(context), textArgument(argv[0]));
        sqlite3_result_null(context);
    });
}

void offlineStatus(sqlite3_context *context, int, sqlite3_value **)
{
    guarded(context, [&] { resultText(context, offlineSyncStatus(sqlite3_context_db_handle(context))); });
}

void clientIdFunction(sqlite3_context *context, int, sqlite3_value **)
{
    guarded(context, [&] { resultText(context, clientId(sqlite3_context_db_handle(context))); });
}

void clear(sqlite3_context *context, int, sqlite3_value **argv)
{
    guarded(context, [&] {
        // SQLite's integer conversion applies: NULL and text that does not start with a number
        // count as 0.
        clearData(sqlite3_context_db_handle(context), sqlite3_value_int64(argv[0]));
        sqlite3_result_null(context);
    });
}

// The rows of a JSON array of {"type", "id"} objects.
std::vector<BucketStore::RowRef> rowRefs(sqlite3_value *value)
{
    // With exceptions turned off, broken JSON yields a discarded value, which is not an array and
    // so ends in the same error as a wrong shape.
    const nlohmann::json rows = nlohmann::json::parse(textArgument(value), nullptr, false);
    const char *malformed = "powersync_restore_rows: the rows must be a JSON array of {\"type\", \"id\"} objects";
    if (sqlite3_value_type(value) != SQLITE_TEXT || !rows.is_array())
        throw ExtensionError(malformed);
    std::vector<BucketStore::RowRef> refs;
    for (const nlohmann::json &row : rows) {
        // The presence of a key is tested before it is indexed, since indexing a const object with
        // a missing key is undefined. One bad entry refuses the whole list; further keys are
        // ignored.
        if (!row.is_object() || !row.contains("type") || !row["type"].is_string() || !row.contains("id") || !row["id"].is_string())
            throw ExtensionError(malformed);
        refs.push_back({row["type"].get<std::string>(), row["id"].get<std::string>()});
    }
    return refs;
}

void restoreRows(sqlite3_context *context, int, sqlite3_value **argv)
{
    guarded(context, [&] {
        sqlite3 *db = sqlite3_context_db_handle(context);
        Savepoint savepoint(db, "powersync_restore_rows");
        const BucketStore::Restored restored = BucketStore(db).restoreRows(rowRefs(argv[0]));
        // Reached only when the restore has returned. A throw from it, or from rowRefs, skips the
        // release.
        savepoint.release();
        const auto listOf = [](const std::vector<BucketStore::RowRef> &rows) {
            // Starts as an explicit array so that an empty list is reported as [] and not as null.
            nlohmann::json list = nlohmann::json::array();
            for (const BucketStore::RowRef &row : rows)
                list.push_back({{"type", row.type}, {"id", row.id}});
            return list;
        };
        const nlohmann::json report{{"written", restored.written}, {"waiting", listOf(restored.waiting)}, {"removed", listOf(restored.removed)}};
        resultText(context, report.dump());
    });
}

void diff(sqlite3_context *context, int, sqlite3_value **argv)
{
    guarded(context, [&] { resultText(context, jsonDiff(textArgument(argv[0]), textArgument(argv[1]))); });
}

int registerFunctions(sqlite3 *db)
{
    struct Function {
        const char *name;
        // SQLite refuses a call with another number of arguments, which is why the bodies index
        // argv without looking at the count.
        int arguments;
        int flags;
        void (*body)(sqlite3_context *, int, sqlite3_value **);
    };
    // Everything but the version and the diff changes the database or reads its state, so it is
    // callable from top-level statements only.
    const Function functions[] = {
        {"powersync_rs_version", 0, SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, rsVersion},
        {"powersync_init", 0, SQLITE_DIRECTONLY, init},
        {"powersync_replace_schema", 1, SQLITE_DIRECTONLY, replaceSchemaFunction},
        {"powersync_offline_sync_status", 0, SQLITE_DIRECTONLY, offlineStatus},
        {"powersync_client_id", 0, SQLITE_DIRECTONLY, clientIdFunction},
        {"powersync_clear", 1, SQLITE_DIRECTONLY, clear},
        {"powersync_restore_rows", 1, SQLITE_DIRECTONLY, restoreRows},
    };
    for (const Function &f : functions) {
        int rc = sqlite3_create_function_v2(db, f.name, f.arguments, SQLITE_UTF8 | f.flags, nullptr, f.body, nullptr,
                                            nullptr, nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    // These register functions of their own and answer a result code in the same way, so the first
    // failure ends the loop too.
    for (int (*registration)(sqlite3 *) : {registerRowJsonFunctions, registerSyncControl, registerDiffFunction}) {
        const int rc = registration(db);
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

} // namespace

int registerAutoExtension()
{
    // SQLite's interface takes a function without parameters and calls it with the entry point's
    // real signature, hence the cast.
    return sqlite3_auto_extension(reinterpret_cast<void (*)()>(sqlite3_powersync_init));
}

int registerDiffFunction(sqlite3 *db)
{
    return sqlite3_create_function_v2(db, "powersync_diff", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                      nullptr, diff, nullptr, nullptr, nullptr);
}

} // namespace sync_extension

// The third parameter stays unused because the extension is linked in and calls SQLite directly. A
// result other than SQLITE_OK makes opening the connection fail when this runs as an automatic
// extension.
extern "C" int sqlite3_powersync_init(sqlite3 *db, char **errorMessage, const sqlite3_api_routines *)
{
    int rc = sync_extension::registerFunctions(db);
    if (rc == SQLITE_OK)
        rc = sync_extension::registerCrudModule(db);
    // The message is allocated with sqlite3_mprintf because the receiver frees it with
    // sqlite3_free; a caller may pass null when it wants only the code.
    if (rc != SQLITE_OK && errorMessage)
        *errorMessage = sqlite3_mprintf("powersync: %s", sqlite3_errstr(rc));
    return rc;
}
