// The control function of the sync extension over a sequence of calls with any payloads, each in
// a transaction of its own as the client makes them, on a fresh in-memory database with a schema
// of one synced table.
//
// Input: records of [operation byte][payload length, 2 bytes little-endian][payload].
#include "fuzz/fuzz_target.h"

#include "sync_extension/sqlite_util.h"
#include "sync_extension/sync_extension.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace {

constexpr std::array<const char *, 11> kControlOperations{"start", "stop", "connection", "line_text", "line_binary",
                                                           "line_continue", "completed_upload", "refreshed_token",
                                                           "update_subscriptions", "read_line_text", "read_line_binary"};

constexpr const char *kControlSchema =
    R"({"raw_tables":[],"tables":[{"name":"items","view_name":"items","local_only":false,"insert_only":false,)"
    R"("columns":[{"name":"name","type":"TEXT"},{"name":"count","type":"INTEGER"}],"indexes":[],)"
    R"("ignore_empty_update":false,"include_metadata":false}]})";

bool runControl(sqlite3 *db, const char *operation, std::string_view payload, bool binary)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT powersync_control(?1, ?2)", -1, &statement, nullptr) != SQLITE_OK)
        std::abort();
    sqlite3_bind_text(statement, 1, operation, -1, SQLITE_STATIC);
    if (binary)
        sqlite3_bind_blob(statement, 2, payload.data(), int(payload.size()), SQLITE_STATIC);
    else
        sqlite3_bind_text(statement, 2, payload.data(), int(payload.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(statement);
    sqlite3_finalize(statement);
    return rc == SQLITE_ROW;
}

} // namespace

ORDOVA_FUZZ_TARGET(sync_control)
{
    static const int registered = sync_extension::registerAutoExtension();
    ORDOVA_FUZZ_CHECK(registered == SQLITE_OK);
    sqlite3 *db = nullptr;
    ORDOVA_FUZZ_CHECK(sqlite3_open(":memory:", &db) == SQLITE_OK);
    sync_extension::exec(db, "SELECT powersync_init()");
    {
        sync_extension::Statement schema(db, "SELECT powersync_replace_schema(?)");
        schema.bind(1, kControlSchema);
        schema.run();
    }

    std::size_t at = 0;
    while (at + 3 <= size) {
        const char *operation = kControlOperations[data[at] % kControlOperations.size()];
        const std::size_t length = std::min<std::size_t>(data[at + 1] | (data[at + 2] << 8), size - at - 3);
        const std::string_view payload(reinterpret_cast<const char *>(data + at + 3), length);
        at += 3 + length;
        sync_extension::exec(db, "BEGIN IMMEDIATE");
        const bool done = runControl(db, operation, payload, std::string_view(operation) == "line_binary");
        sync_extension::exec(db, done ? "COMMIT" : "ROLLBACK");
    }
    // The synced rows stay readable through the view whatever was applied.
    sync_extension::exec(db, "SELECT count(*) FROM items");
    ORDOVA_FUZZ_CHECK(sqlite3_close(db) == SQLITE_OK);
    return 0;
}
