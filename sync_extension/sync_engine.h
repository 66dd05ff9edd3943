#pragma once

#include "sync_extension/sync_line.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace sync_extension {

// The download side of synchronisation behind powersync_control: one per connection. It keeps
// the running iteration's state (the start schema, the connection flags, the target checkpoint)
// in memory and everything else in the database file (BucketStore). README.md gives the
// operations, the lines and the instructions it answers.
class SyncEngine {
public:
    // One control call inside the caller's transaction; answers the instruction array as JSON
    // text. Throws ExtensionError for an unknown operation, a malformed payload or an SQL
    // failure, having stored nothing.
    std::string control(sqlite3 *db, std::string_view operation, sqlite3_value *payload);

    // The most ops one control call stores: the ops of a longer line are stored over several
    // "line_continue" calls, each its own transaction, so that local writes get their turn.
    static constexpr std::size_t kOpsPerCall = 2000;

    // Thrown by "read_line_text" / "read_line_binary" while a line is still being handled.
    static constexpr const char *kLineStillPending = "powersync_control: the line before has not been stored yet";

private:
    using Json = nlohmann::ordered_json;
    class Instructions;

    enum class Phase { downloading, waiting, applied };
    struct Target {
        CheckpointLine checkpoint;
        Phase phase = Phase::downloading;
    };

    void start(sqlite3 *db, std::string_view payload, Instructions &out);
    void stop(sqlite3 *db, Instructions &out);
    void connection(sqlite3 *db, std::string_view payload, Instructions &out);
    void line(sqlite3 *db, SyncLine line, Instructions &out);
    // Decodes a line and keeps it for the next call, writing nothing (no transaction needed).
    void readLine(SyncLine line, Instructions &out);
    // Handles the line read before, if any.
    void takeReadLine(sqlite3 *db, Instructions &out);
    void checkpoint(sqlite3 *db, const CheckpointLine &line, Instructions &out);
    void ops(sqlite3 *db, OpsLine line, Instructions &out);
    // Stores the next batch of the pending ops (all of them when `all`), asking for a
    // continuation while some remain.
    void storePending(sqlite3 *db, bool all, Instructions &out);
    void complete(sqlite3 *db, const CheckpointCompleteLine &line, Instructions &out);
    void keepalive(const KeepaliveLine &line, Instructions &out);
    void tryApply(sqlite3 *db, Instructions &out);

    void requireStarted() const;
    Json status(sqlite3 *db) const;

    bool m_started = false;
    bool m_connected = false;
    bool m_connecting = false;
    bool m_credentialsRequested = false;
    std::set<std::string> m_syncedTables;
    std::optional<Target> m_target;
    // The ops line being stored and the index of its first op not stored yet.
    struct Pending {
        OpsLine line;
        std::size_t next = 0;
    };
    std::optional<Pending> m_pending;
    // A line decoded by a read call, not handled yet.
    std::optional<SyncLine> m_read;
};

// Registers powersync_control(op, payload) on `db` with an engine of its own.
int registerSyncControl(sqlite3 *db);

} // namespace sync_extension
