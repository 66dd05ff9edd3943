/*
 * Drives a sync download as a state machine that SQL steers through one function,
 * powersync_control. Each call names an operation, may change the database and the engine's
 * members, and answers with a JSON list of instructions for the caller to carry out. A start opens
 * an iteration; a checkpoint line then sets the target, ops lines fill its buckets, and a
 * completion line has the counts checked before the rows are applied. Long ops lines are stored in
 * portions, so a line may be held in m_read or m_pending between calls.
 */
#include "sync_extension/sync_engine.h"

#include "sync_extension/bucket_store.h"
#include "sync_extension/core_tables.h"
#include "sync_extension/identifier.h"
#include "sync_extension/sqlite_util.h"

#include <chrono>
#include <exception>

namespace sync_extension {

namespace {

// The extension asks for credentials this long before the token expires.
constexpr std::int64_t kTokenRefreshSeconds = 30;

// The payload's bytes, valid for the whole call (argument values live until the function returns).
std::string_view payloadText(sqlite3_value *payload)
{
    if (sqlite3_value_type(payload) == SQLITE_NULL)
        return {};
    // Blobs and texts alike: sqlite3_value_blob gives the bytes without conversion.
    auto bytes = static_cast<const char *>(sqlite3_value_blob(payload));
    return bytes ? std::string_view(bytes, size_t(sqlite3_value_bytes(payload))) : std::string_view();
}

std::int64_t nowSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

bool rawTableExists(sqlite3 *db, const std::string &table)
{
    Statement query(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    query.bind(1, "ps_data__" + table);
    return query.step();
}

} // namespace

// Collects the answer of one control() call in the order the steps add to it. Each entry is an
// object with one key, the instruction's name: an expired token gives
// [{"FetchCredentials":{"did_expire":true}},{"CloseSyncStream":{"hide_disconnect":false}}]. A call
// that asks for nothing gives [].
class SyncEngine::Instructions {
public:
    void log(const char *severity, const std::string &line) { add("LogLine", Json{{"severity", severity}, {"line", line}}); }
    void status(Json core) { add("UpdateSyncStatus", Json{{"status", std::move(core)}}); }
    void establish(Json request) { add("EstablishSyncStream", Json{{"request", std::move(request)}}); }
    void fetchCredentials(bool didExpire) { add("FetchCredentials", Json{{"did_expire", didExpire}}); }
    void closeStream(bool hideDisconnect) { add("CloseSyncStream", Json{{"hide_disconnect", hideDisconnect}}); }
    void didCompleteSync() { add("DidCompleteSync", Json::object()); }
    void continueLine() { add("ContinueLine", Json::object()); }

    std::string text() const { return m_list.dump(); }

private:
    void add(const char *kind, Json body) { m_list.push_back(Json{{kind, std::move(body)}}); }

    Json m_list = Json::array();
};

std::string SyncEngine::control(sqlite3 *db, std::string_view operation, sqlite3_value *payload)
{
    Instructions out;
    // Reading a line writes nothing: the caller makes it outside its write transaction, so that
    // decoding a long line holds up no local write.
    if (operation == "read_line_text" || operation == "read_line_binary") {
        requireStarted();
        // There is room for one held line: reading another now would overwrite m_read, or overtake
        // ops still waiting in m_pending.
        if (m_read || m_pending)
            throw ExtensionError(kLineStillPending);
        const std::string_view text = payloadText(payload);
        readLine(operation == "read_line_text" ? parseTextLine(text) : parseBinaryLine(text), out);
        return out.text();
    }
    // Everything one call writes lands together or not at all.
    Savepoint savepoint(db, "powersync_control");
    if (operation == "line_continue") {
        // m_read goes first because handling it is what can fill m_pending. With neither held, the
        // answer is an empty list.
        if (m_read)
            takeReadLine(db, out);
        else if (m_pending)
            storePending(db, false, out);
        savepoint.release();
        return out.text();
    }
    // A new iteration asks again for what the old one had not stored (from the bucket's last
    // stored op); anything else comes after the whole of the line before it.
    if (operation == "start" || operation == "stop") {
        m_read.reset();
        m_pending.reset();
    } else {
        // The held line may itself be an ops line, which stores one portion and leaves the rest in
        // m_pending, so the flush of m_pending has to come after it.
        takeReadLine(db, out);
        if (m_pending)
            storePending(db, true, out);
    }
    if (operation == "start")
        start(db, payloadText(payload), out);
    else if (operation == "stop")
        stop(db, out);
    else if (operation == "connection")
        connection(db, payloadText(payload), out);
    else if (operation == "line_text")
        line(db, parseTextLine(payloadText(payload)), out);
    else if (operation == "line_binary")
        line(db, parseBinaryLine(payloadText(payload)), out);
    else if (operation == "completed_upload")
        tryApply(db, out);
    else if (operation == "refreshed_token")
        out.closeStream(true);
    else if (operation == "update_subscriptions")
        ; // stream subscriptions are not used
    else
        throw ExtensionError("powersync_control: unknown operation " + std::string(operation));
    // The answer is built only after the release, so a failed release throws and the caller gets
    // no instructions for work that was rolled back.
    savepoint.release();
    return out.text();
}

void SyncEngine::requireStarted() const
{
    if (!m_started)
        throw ExtensionError("powersync_control: no sync iteration has started");
}

// Checks the payload, reads the stored positions and builds the request before it sets any member,
// so a refused payload leaves m_started, the target and the table set as they were.
void SyncEngine::start(sqlite3 *db, std::string_view payload, Instructions &out)
{
    const Json start = Json::parse(payload, nullptr, false);
    if (start.is_discarded() || !start.is_object())
        throw ExtensionError("powersync_control: the start payload is not a JSON object");
    auto schema = start.find("schema");
    if (schema == start.end() || !schema->is_object() || !schema->contains("tables") || !(*schema)["tables"].is_array())
        throw ExtensionError("powersync_control: the start payload has no schema");

    std::set<std::string> synced;
    for (const Json &table : (*schema)["tables"]) {
        if (!table.is_object() || !table.contains("name") || !table["name"].is_string())
            continue;
        const std::string name = table["name"].get<std::string>();
        const bool localOnly = table.contains("local_only") && table["local_only"].is_boolean() && table["local_only"].get<bool>();
        // A table counts as synced only when its ps_data__ table exists already; one that is made
        // later is picked up by the next start.
        if (!localOnly && isPlainIdentifier(name) && rawTableExists(db, name))
            synced.insert(name);
    }
    auto objectOrEmpty = [&](const char *key) {
        auto found = start.find(key);
        return found != start.end() && found->is_object() ? *found : Json::object();
    };

    Json buckets = Json::array();
    for (const BucketStore::Position &position : BucketStore(db).positions())
        buckets.push_back(Json{{"name", position.name}, {"after", std::to_string(position.lastOp)}});
    Json request{{"client_id", clientId(db)},
                 {"buckets", std::move(buckets)},
                 {"parameters", objectOrEmpty("parameters")},
                 {"app_metadata", objectOrEmpty("app_metadata")}};

    m_syncedTables = std::move(synced);
    m_started = true;
    m_connected = false;
    m_connecting = true;
    m_credentialsRequested = false;
    m_target.reset();
    out.establish(std::move(request));
}

void SyncEngine::stop(sqlite3 *db, Instructions &out)
{
    m_started = false;
    m_connected = false;
    m_connecting = false;
    // With the target gone, status() reports no download. Ops already stored stay in the database,
    // and the next start sends the positions they reached.
    m_target.reset();
    out.status(status(db));
}

void SyncEngine::connection(sqlite3 *db, std::string_view payload, Instructions &out)
{
    requireStarted();
    if (payload == "established") {
        m_connected = true;
        m_connecting = false;
    } else if (payload == "end") {
        m_connected = false;
        m_connecting = false;
        // The iteration stays started, but without a target a later completed_upload has nothing
        // to apply.
        m_target.reset();
    } else {
        throw ExtensionError("powersync_control: unknown connection event " + std::string(payload));
    }
    out.status(status(db));
}

// Takes the line by value so that a long list of ops can be moved on to m_pending rather than
// copied. An EmptyLine matches no branch and adds no instruction.
void SyncEngine::line(sqlite3 *db, SyncLine line, Instructions &out)
{
    requireStarted();
    if (auto checkpointLine = std::get_if<CheckpointLine>(&line))
        checkpoint(db, *checkpointLine, out);
    else if (auto opsLine = std::get_if<OpsLine>(&line))
        ops(db, std::move(*opsLine), out);
    else if (auto completeLine = std::get_if<CheckpointCompleteLine>(&line))
        complete(db, *completeLine, out);
    else if (auto keepaliveLine = std::get_if<KeepaliveLine>(&line))
        keepalive(*keepaliveLine, out);
    else if (auto unknown = std::get_if<UnknownLine>(&line))
        out.log("WARNING", "Unknown sync line \"" + unknown->kind + "\" skipped");
}

void SyncEngine::readLine(SyncLine line, Instructions &out)
{
    if (std::holds_alternative<EmptyLine>(line))
        return; // nothing to store
    m_read = std::move(line);
    out.continueLine();
}

void SyncEngine::takeReadLine(sqlite3 *db, Instructions &out)
{
    if (!m_read)
        return;
    // Moving out of an optional leaves it engaged, hence the reset. It comes before line() so that
    // a line that throws is not handled a second time by the next call.
    SyncLine read = std::move(*m_read);
    m_read.reset();
    line(db, std::move(read), out);
}

// Checks every bucket before anything is stored. Names must be unique because ops() and complete()
// match buckets by name alone. The new target replaces the old one in any phase, so a checkpoint
// still waiting for uploads is given up.
void SyncEngine::checkpoint(sqlite3 *db, const CheckpointLine &line, Instructions &out)
{
    std::set<std::string> names;
    for (const CheckpointBucket &bucket : line.buckets) {
        if (bucket.name.empty() || bucket.name.front() == '$' || !names.insert(bucket.name).second)
            throw ExtensionError("malformed sync line: checkpoint: bucket \"" + bucket.name + "\" is reserved or listed twice");
        if (bucket.count < 0)
            throw ExtensionError("malformed sync line: checkpoint: a negative count");
    }
    BucketStore(db).takeCheckpoint(line);
    m_target = Target{line, Phase::downloading};
    out.status(status(db));
}

void SyncEngine::ops(sqlite3 *db, OpsLine line, Instructions &out)
{
    bool listed = false;
    if (m_target) {
        for (const CheckpointBucket &bucket : m_target->checkpoint.buckets)
            listed = listed || bucket.name == line.bucket;
    }
    if (!listed) {
        out.log("WARNING", "Ops of bucket \"" + line.bucket + "\", which the checkpoint does not list, skipped");
        return;
    }
    m_pending = Pending{std::move(line), 0};
    storePending(db, false, out);
}

// Stores the half-open range from pending.next to end and needs m_pending to be set. With a
// portion of 1000, a line of 2500 ops would end at 1000, 2000 and 2500: the first two passes ask
// for ContinueLine, and the third clears m_pending and reports the status. With all set, the rest
// goes in one pass.
void SyncEngine::storePending(sqlite3 *db, bool all, Instructions &out)
{
    Pending &pending = *m_pending;
    const std::size_t size = pending.line.ops.size();
    const std::size_t end = all ? size : std::min(size, pending.next + kOpsPerCall);
    if (BucketStore(db).storeOps(pending.line, pending.next, end) < 0) {
        out.log("WARNING", "Ops of bucket \"" + pending.line.bucket + "\", which the checkpoint does not list, skipped");
        m_pending.reset();
        return;
    }
    pending.next = end;
    if (end < size) {
        out.continueLine();
    } else {
        m_pending.reset();
        out.status(status(db));
    }
}

// Compares what each bucket holds with what the checkpoint counts: atLast 10 plus sinceLast 5
// makes 15, so a count of 16 resets that bucket. A bucket without an entry holds 0 and passes only
// when 0 is counted. The loop goes on after a mismatch, so that every bucket that differs is reset
// before the stream is closed.
void SyncEngine::complete(sqlite3 *db, const CheckpointCompleteLine &line, Instructions &out)
{
    if (!m_target || m_target->checkpoint.opId != line.opId) {
        out.log("WARNING", "Completion of checkpoint " + std::to_string(line.opId) + ", which is not the target, skipped");
        return;
    }
    BucketStore store(db);
    const auto counts = store.counts();
    bool complete = true;
    for (const CheckpointBucket &bucket : m_target->checkpoint.buckets) {
        auto found = counts.find(bucket.name);
        const std::int64_t received = found == counts.end() ? 0 : found->second.atLast + found->second.sinceLast;
        if (received == bucket.count)
            continue;
        complete = false;
        store.resetBucket(bucket.name);
        out.log("WARNING", "Bucket \"" + bucket.name + "\" received " + std::to_string(received) + " ops where the checkpoint counts " +
                               std::to_string(bucket.count) + "; downloading it again");
    }
    if (!complete) {
        m_target.reset();
        out.closeStream(false);
        return;
    }
    m_target->phase = Phase::waiting;
    tryApply(db, out);
}

// Runs from complete() and again on each completed_upload. The phase check makes it do nothing
// before the counts have been verified and after the checkpoint was applied; while local changes
// block it, the phase stays waiting and the next upload tries again.
void SyncEngine::tryApply(sqlite3 *db, Instructions &out)
{
    if (!m_target || m_target->phase != Phase::waiting)
        return;
    BucketStore store(db);
    if (!store.canApply(m_target->checkpoint.opId)) {
        out.log("DEBUG", "Checkpoint " + std::to_string(m_target->checkpoint.opId) + " waits for local changes to be uploaded");
        return;
    }
    const std::int64_t written = store.apply(m_syncedTables, m_target->checkpoint.opId, nowSeconds());
    // Set before status() is called, which leaves the download progress out once the phase is
    // applied.
    m_target->phase = Phase::applied;
    out.log("DEBUG", "Applied checkpoint " + std::to_string(m_target->checkpoint.opId) + ": " + std::to_string(written) + " rows written");
    out.status(status(db));
    out.didCompleteSync();
}

void SyncEngine::keepalive(const KeepaliveLine &line, Instructions &out)
{
    // At 0 or below, credentials are asked for every time and the stream is closed. From 1 to 30
    // they are asked for once per iteration, so 25 followed by 20 gives one request. From 31 up
    // nothing happens.
    if (line.tokenExpiresIn <= 0) {
        out.fetchCredentials(true);
        out.closeStream(false);
    } else if (line.tokenExpiresIn <= kTokenRefreshSeconds && !m_credentialsRequested) {
        m_credentialsRequested = true;
        out.fetchCredentials(false);
    }
}

SyncEngine::Json SyncEngine::status(sqlite3 *db) const
{
    Json downloading = nullptr;
    if (m_target && m_target->phase != Phase::applied) {
        const auto counts = BucketStore(db).counts();
        Json buckets = Json::object();
        for (const CheckpointBucket &bucket : m_target->checkpoint.buckets) {
            auto found = counts.find(bucket.name);
            const BucketStore::Counts held = found == counts.end() ? BucketStore::Counts{} : found->second;
            buckets[bucket.name] = Json{{"priority", bucket.priority},
                                        {"at_last", held.atLast},
                                        {"since_last", held.sinceLast},
                                        {"target_count", bucket.count}};
        }
        downloading = Json{{"buckets", std::move(buckets)}};
    }
    return coreStatus(db, m_connected, m_connecting, std::move(downloading));
}

namespace {

// No exception may leave this function, because SQLite calls it from C. The second handler takes
// what is not an ExtensionError, such as a failed allocation.
void controlFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    auto engine = static_cast<SyncEngine *>(sqlite3_user_data(context));
    try {
        if (sqlite3_value_type(argv[0]) != SQLITE_TEXT)
            throw ExtensionError("powersync_control: the operation must be a text");
        const std::string operation(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])), size_t(sqlite3_value_bytes(argv[0])));
        const std::string answer = engine->control(sqlite3_context_db_handle(context), operation, argv[1]);
        sqlite3_result_text(context, answer.data(), int(answer.size()), SQLITE_TRANSIENT);
    } catch (const ExtensionError &error) {
        sqlite3_result_error(context, error.what(), -1);
        // Must follow sqlite3_result_error, which sets the code to SQLITE_ERROR.
        sqlite3_result_error_code(context, error.code());
    } catch (const std::exception &error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

} // namespace

int registerSyncControl(sqlite3 *db)
{
    // One engine serves each registration, so its state lasts from call to call on that
    // connection. SQLite deletes it with the function, or at once if registration fails.
    // SQLITE_DIRECTONLY keeps triggers and views from calling it.
    return sqlite3_create_function_v2(db, "powersync_control", 2, SQLITE_UTF8 | SQLITE_DIRECTONLY, new SyncEngine(), controlFunction,
                                      nullptr, nullptr, [](void *engine) { delete static_cast<SyncEngine *>(engine); });
}

} // namespace sync_extension
