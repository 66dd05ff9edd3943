/*
 * Keeps the synced buckets in SQLite and turns them into table rows. `takeCheckpoint` settles
 * which buckets exist, `storeOps` folds their ops into ps_oplog and notes the touched rows in
 * ps_updated_rows, and `apply` rewrites the noted rows from the newest stored data and clears the
 * notes. `canApply` tells whether local changes still stand in the way. `restoreRows` rebuilds
 * chosen rows outside that cycle, with queued local changes laid on top. The '$local' entry in
 * ps_buckets carries the target op of local changes, so the queries over service buckets leave it
 * out.
 */
#include "sync_extension/bucket_store.h"

#include "sync_extension/identifier.h"
#include "sync_extension/sqlite_util.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace sync_extension {

namespace {

// The key under which `apply` records its time in ps_sync_state.
constexpr std::int64_t kCompleteSyncPriority = 2147483647;

// The newest PUT of a row among the buckets that still hold it, or none.
constexpr const char *kNewestData = "SELECT o.data FROM ps_oplog o WHERE o.row_type = ?1 AND o.row_id = ?2 ORDER BY o.op_id DESC LIMIT 1";

} // namespace

// The writers of one application, prepared once per table: rows of synced tables go into their raw
// tables, others into ps_untyped.
class BucketStore::RowWriters {
public:
    // The statements for ps_untyped are prepared at once, those of a raw table when its first row
    // comes.
    RowWriters(sqlite3 *db, std::function<bool(const std::string &)> isSynced)
        : m_db(db), m_isSynced(std::move(isSynced)), m_untyped(RowWriter::forUntyped(db))
    {
    }

    // Upserts `data` as the row, or deletes the row when there is none; answers the rows changed.
    // The texts are bound without copies: they need to hold only for the call.
    std::int64_t write(std::string_view type, std::string_view id, std::optional<std::string_view> data)
    {
        // Rows mostly come by type: the writer of the previous row is mostly the one needed.
        if (!m_writer || type != m_writerType) {
            // Copied, because the caller's view ends with the call, while this text is compared
            // with the next row's type and bound as ?3 below.
            m_writerType = type;
            m_writer = &m_untyped;
            if (m_isSynced(m_writerType)) {
                auto found = m_writers.find(m_writerType);
                if (found == m_writers.end())
                    found = m_writers.emplace(m_writerType, RowWriter::forRawTable(m_db, m_writerType)).first;
                // A std::map leaves its elements in place when others are added, so this pointer
                // holds for later calls.
                m_writer = &found->second;
            }
        }
        Statement &statement = data ? *m_writer->upsert : *m_writer->remove;
        statement.bindStatic(1, id);
        if (data)
            statement.bindStatic(2, *data);
        if (m_writer == &m_untyped)
            statement.bindStatic(3, m_writerType);
        statement.run();
        statement.reset();
        // Counts the statement's own changes, not those of triggers: 1 for a new or altered row, 0
        // for identical data or for deleting a row that is not there.
        return sqlite3_changes(m_db);
    }

private:
    // The upsert and delete of the rows of one table: ?1 the id, ?2 the data, ?3 the type (ps_untyped
    // only). Updating in place keeps the rowid, so the raw tables' update triggers (search, hierarchy)
    // see one update; identical data writes nothing.
    struct RowWriter {
        std::unique_ptr<Statement> upsert;
        std::unique_ptr<Statement> remove;

        static RowWriter forRawTable(sqlite3 *db, const std::string &table)
        {
            // A table name cannot be a bound parameter, so it is quoted into the SQL text.
            const std::string quoted = quoteIdentifier("ps_data__" + table);
            // `IS NOT` also compares NULL: stored NULL against new text counts as a difference,
            // where `!=` would skip the update.
            return {std::make_unique<Statement>(db, "INSERT INTO " + quoted + "(id, data) VALUES (?1, ?2) ON CONFLICT(id)"
                                                    " DO UPDATE SET data = excluded.data WHERE data IS NOT excluded.data"),
                    std::make_unique<Statement>(db, "DELETE FROM " + quoted + " WHERE id = ?1")};
        }

        // The key is type and id together, since rows of different types may share an id.
        static RowWriter forUntyped(sqlite3 *db)
        {
            return {std::make_unique<Statement>(db, "INSERT INTO ps_untyped(type, id, data) VALUES (?3, ?1, ?2) ON CONFLICT(type, id)"
                                                    " DO UPDATE SET data = excluded.data WHERE data IS NOT excluded.data"),
                    std::make_unique<Statement>(db, "DELETE FROM ps_untyped WHERE type = ?3 AND id = ?1")};
        }
    };

    sqlite3 *m_db;
    std::function<bool(const std::string &)> m_isSynced;
    std::map<std::string, RowWriter> m_writers;
    RowWriter m_untyped;
    std::string m_writerType;
    RowWriter *m_writer = nullptr;
};

// `last_op` is how far `storeOps` has got, whether or not those ops have been applied.
std::vector<BucketStore::Position> BucketStore::positions() const
{
    Statement query(m_db, "SELECT name, last_op FROM ps_buckets WHERE name != '$local' ORDER BY name");
    std::vector<Position> result;
    while (query.step())
        result.push_back(Position{*query.columnText(0), query.columnInt(1)});
    return result;
}

// The first count covers ops up to the last application, the second those stored since; `apply`
// adds the second to the first and zeroes it.
std::map<std::string, BucketStore::Counts> BucketStore::counts() const
{
    Statement query(m_db, "SELECT name, count_at_last, count_since_last FROM ps_buckets WHERE name != '$local'");
    std::map<std::string, Counts> result;
    while (query.step())
        result[*query.columnText(0)] = Counts{query.columnInt(1), query.columnInt(2)};
    return result;
}

// Notes the bucket's rows before deleting its ops, as the notes are read from those ops. The next
// `apply` then gives a row the data of another bucket that still holds it, or deletes it.
void BucketStore::markRowsOfBucket(std::int64_t bucketId)
{
    Statement mark(m_db, "INSERT OR IGNORE INTO ps_updated_rows(row_type, row_id) SELECT row_type, row_id FROM ps_oplog WHERE bucket = ?");
    mark.bind(1, bucketId).run();
    Statement drop(m_db, "DELETE FROM ps_oplog WHERE bucket = ?");
    drop.bind(1, bucketId).run();
}

// Makes the stored buckets match the checkpoint. With A and B stored and B and C listed, A is
// dropped and its rows noted, B keeps its position, and C is added.
void BucketStore::takeCheckpoint(const CheckpointLine &checkpoint)
{
    std::set<std::string> listed;
    for (const CheckpointBucket &bucket : checkpoint.buckets)
        listed.insert(bucket.name);

    // The ids are gathered first, so that ps_buckets is not changed while the query still walks
    // it.
    std::vector<std::int64_t> dropped;
    {
        Statement query(m_db, "SELECT id, name FROM ps_buckets WHERE name != '$local'");
        while (query.step()) {
            if (!listed.count(*query.columnText(1)))
                dropped.push_back(query.columnInt(0));
        }
    }
    for (std::int64_t id : dropped) {
        markRowsOfBucket(id);
        Statement drop(m_db, "DELETE FROM ps_buckets WHERE id = ?");
        drop.bind(1, id).run();
    }

    // An upsert rather than a replace: a known bucket keeps its id, which ps_oplog refers to, and
    // its position and counts.
    Statement record(m_db, "INSERT INTO ps_buckets(name, priority) VALUES (?1, ?2)"
                           " ON CONFLICT(name) DO UPDATE SET priority = excluded.priority");
    for (const CheckpointBucket &bucket : checkpoint.buckets) {
        record.bind(1, bucket.name).bind(2, bucket.priority).run();
        record.reset();
    }
}

// Stores the ops from `begin` up to, not including, `end`, so a long line can be taken in parts.
// Answers how many were new, or -1 for an unknown bucket; 0 means that they were all here already.
std::int64_t BucketStore::storeOps(const OpsLine &line, std::size_t begin, std::size_t end)
{
    std::int64_t bucketId = 0;
    std::int64_t position = 0;
    {
        Statement bucket(m_db, "SELECT id, last_op FROM ps_buckets WHERE name = ? AND name != '$local'");
        bucket.bind(1, line.bucket);
        if (!bucket.step())
            return -1;
        bucketId = bucket.columnInt(0);
        position = bucket.columnInt(1);
    }

    // One entry stays per row and bucket: a PUT with op 5 followed by one with op 8 leaves a
    // single entry with op 8.
    Statement put(m_db, "INSERT INTO ps_oplog(bucket, op_id, row_type, row_id, data) VALUES (?1, ?2, ?3, ?4, ?5)"
                        " ON CONFLICT(bucket, row_type, row_id) DO UPDATE SET op_id = excluded.op_id, data = excluded.data");
    Statement remove(m_db, "DELETE FROM ps_oplog WHERE bucket = ?1 AND row_type = ?2 AND row_id = ?3");
    Statement touch(m_db, "INSERT OR IGNORE INTO ps_updated_rows(row_type, row_id) VALUES (?1, ?2)");

    std::int64_t stored = 0;
    for (std::size_t at = begin; at < end; ++at) {
        const SyncOp &op = line.ops[at];
        // Makes a repeated line harmless, and needs ascending op ids. At position 10, the ops 9,
        // 11, 12 store two and leave the position at 12; an op 11 coming after 12 would be
        // skipped.
        if (op.opId <= position)
            continue;
        // The op's texts outlive each statement's run: bound without copies.
        if (op.put) {
            put.bind(1, bucketId).bind(2, op.opId).bindStatic(3, op.table).bindStatic(4, op.id).bindStatic(5, op.data).run();
            put.reset();
        } else {
            // Takes away this bucket's copy alone. Whether the row itself goes is decided in
            // `apply`, as another bucket may still hold it.
            remove.bind(1, bucketId).bindStatic(2, op.table).bindStatic(3, op.id).run();
            remove.reset();
        }
        touch.bindStatic(1, op.table).bindStatic(2, op.id).run();
        touch.reset();
        position = op.opId;
        ++stored;
    }

    // Position and count are saved together after the loop; removals count as stored ops too.
    Statement advance(m_db, "UPDATE ps_buckets SET last_op = ?1, count_since_last = count_since_last + ?2 WHERE id = ?3");
    advance.bind(1, position).bind(2, stored).bind(3, bucketId).run();
    return stored;
}

// Empties a bucket but keeps it listed. With `last_op` back at 0, `storeOps` accepts its ops from
// the start again; the table rows stay as they are until the next application.
void BucketStore::resetBucket(const std::string &name)
{
    Statement bucket(m_db, "SELECT id FROM ps_buckets WHERE name = ? AND name != '$local'");
    bucket.bind(1, name);
    if (!bucket.step())
        return;
    markRowsOfBucket(bucket.columnInt(0));
    Statement reset(m_db, "UPDATE ps_buckets SET last_op = 0, last_applied_op = 0, count_at_last = 0,"
                          " count_since_last = 0 WHERE id = ?");
    reset.bind(1, bucket.columnInt(0)).run();
}

// A queued local change blocks the application, which would otherwise overwrite it with the
// service's copy. After that the '$local' target decides: with target 20, op 19 is refused and op
// 20 allowed. Without a '$local' entry nothing holds it back.
bool BucketStore::canApply(std::int64_t opId) const
{
    Statement queued(m_db, "SELECT 1 FROM ps_crud LIMIT 1");
    if (queued.step())
        return false;
    Statement target(m_db, "SELECT target_op FROM ps_buckets WHERE name = '$local'");
    return !target.step() || target.columnInt(0) <= opId;
}

// Brings the noted rows up to date and answers how many really changed. It does not ask `canApply`
// itself, so the caller has to do so first.
std::int64_t BucketStore::apply(const std::set<std::string> &syncedTables, std::int64_t opId, std::int64_t now)
{
    RowWriters writers(m_db, [&syncedTables](const std::string &type) { return syncedTables.count(type) > 0; });
    std::int64_t written = 0;
    {
        // The highest op id wins across buckets: with op 7 in one and op 9 in another, the data of
        // op 9 is written. When no bucket holds the row, the subquery gives NULL and the row is
        // deleted.
        Statement rows(m_db, "SELECT u.row_type, u.row_id, (SELECT o.data FROM ps_oplog o"
                             " WHERE o.row_type = u.row_type AND o.row_id = u.row_id ORDER BY o.op_id DESC LIMIT 1)"
                             " FROM ps_updated_rows u");
        // The texts are bound straight from the query's columns, which hold until its next step.
        while (rows.step()) {
            const std::optional<std::string_view> data =
                rows.columnIsNull(2) ? std::nullopt : std::optional<std::string_view>(rows.columnView(2));
            written += writers.write(rows.columnView(0), rows.columnView(1), data);
        }
    }
    // The application covers the '$local' target: every uploaded change is back.
    exec(m_db, "DELETE FROM ps_updated_rows; DELETE FROM ps_uploaded_rows;"
               "UPDATE ps_buckets SET last_applied_op = last_op, count_at_last = count_at_last + count_since_last,"
               " count_since_last = 0 WHERE name != '$local';");
    // The other buckets take their own `last_op` above; this entry takes the checkpoint's op
    // instead. Nothing happens when there is no such entry.
    Statement local(m_db, "UPDATE ps_buckets SET last_applied_op = ?1 WHERE name = '$local'");
    local.bind(1, opId).run();
    Statement synced(m_db, "INSERT INTO ps_sync_state(priority, last_synced_at) VALUES (?1, ?2)"
                           " ON CONFLICT(priority) DO UPDATE SET last_synced_at = excluded.last_synced_at");
    synced.bind(1, kCompleteSyncPriority).bind(2, now).run();
    return written;
}

// Sets the given rows to the service's newest copy plus the queued changes. Rows that must wait
// are left untouched and handed back in `waiting`; rows that had to be deleted come back in
// `removed`.
BucketStore::Restored BucketStore::restoreRows(const std::vector<RowRef> &rows)
{
    using Json = nlohmann::ordered_json;
    using Key = std::pair<std::string, std::string>;
    // A row waits for the next application when the service's copy of it here may be stale or not
    // yet whole: an uploaded change of it has not come back yet, or ops of a checkpoint not yet
    // applied touch it.
    std::set<Key> waits;
    for (const char *sql : {"SELECT row_type, row_id FROM ps_uploaded_rows", "SELECT row_type, row_id FROM ps_updated_rows"}) {
        Statement query(m_db, sql);
        while (query.step())
            waits.emplace(std::string(query.columnView(0)), std::string(query.columnView(1)));
    }
    // The changes still queued, oldest first: the row is the service's copy with them on top.
    std::map<Key, std::vector<Json>> queued;
    {
        Statement query(m_db, "SELECT data FROM ps_crud ORDER BY id");
        while (query.step()) {
            // Parsing without exceptions turns broken text into a discarded value, which is no
            // object, so the entry is passed over.
            Json entry = Json::parse(query.columnView(0), nullptr, false);
            if (entry.is_object() && entry.value("type", Json()).is_string() && entry.value("id", Json()).is_string())
                queued[{entry["type"].get<std::string>(), entry["id"].get<std::string>()}].push_back(std::move(entry));
        }
    }

    std::map<std::string, bool> synced;
    // No set of synced tables is given here, so the schema is asked whether the type has a raw
    // table. The answer is remembered per type, and a type that is no plain identifier goes to
    // ps_untyped.
    RowWriters writers(m_db, [this, &synced](const std::string &type) {
        auto found = synced.find(type);
        if (found == synced.end()) {
            Statement exists(m_db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
            found = synced.emplace(type, isPlainIdentifier(type) && exists.bind(1, "ps_data__" + type).step()).first;
        }
        return found->second;
    });
    // Chooses as the subquery in `apply` does. The two must agree, or the next application would
    // change a restored row again.
    Statement newest(m_db, kNewestData);
    Statement touch(m_db, "INSERT OR IGNORE INTO ps_updated_rows(row_type, row_id) VALUES (?1, ?2)");
    Restored restored;
    std::set<Key> seen;
    for (const RowRef &row : rows) {
        const Key key{row.type, row.id};
        // A row listed twice is handled once, so it is neither counted nor reported double.
        if (!seen.insert(key).second)
            continue;
        if (waits.count(key)) {
            // Noted so that the next `apply` rewrites the row even if no op touches it before
            // then.
            touch.bindStatic(1, row.type).bindStatic(2, row.id).run();
            touch.reset();
            restored.waiting.push_back(row);
            continue;
        }
        newest.bindStatic(1, row.type).bindStatic(2, row.id);
        // An owned copy, since the column's view ends when the statement is reset.
        std::optional<std::string> data;
        if (newest.step())
            data = std::string(newest.columnView(0));
        newest.reset();
        if (const auto later = queued.find(key); later != queued.end())
            data = withQueued(data, later->second);
        const std::int64_t changed = writers.write(row.type, row.id, data ? std::optional<std::string_view>(*data) : std::nullopt);
        restored.written += changed;
        // Reported as removed only if the delete hit something; a row that was absent already is
        // left out.
        if (!data && changed > 0)
            restored.removed.push_back(row);
    }
    return restored;
}

// Replays the queued changes in order. From {"a":1,"b":2}, a patch {"b":3} gives {"a":1,"b":3}, a
// DELETE then gives none, and a PUT {"c":4} after it gives {"c":4}. The ordered JSON type keeps
// the keys in their stored order.
std::optional<std::string> BucketStore::withQueued(const std::optional<std::string> &data, const std::vector<nlohmann::ordered_json> &entries)
{
    using Json = nlohmann::ordered_json;
    std::optional<Json> row;
    if (data) {
        row = Json::parse(*data, nullptr, false);
        // Stored text that is broken or no object counts as an empty row, so that patches still
        // have something to land on.
        if (!row->is_object())
            row = Json::object();
    }
    for (const Json &entry : entries) {
        // An op other than PUT and DELETE is treated as a patch. It replaces whole top-level
        // values: nested objects are not merged, and a null is stored as null.
        const std::string op = entry.value("op", std::string());
        const Json changes = entry.value("data", Json::object());
        if (op == "PUT")
            row = changes.is_object() ? changes : Json::object();
        else if (op == "DELETE")
            row.reset();
        else if (row && changes.is_object())
            row->update(changes); // a patch of a row the service never had stays none
    }
    if (!row)
        return std::nullopt;
    return row->dump();
}

// Moves the rows of a type out of ps_untyped once it has a raw table. `rawTable` is the full table
// name, used as given, while `table` is the type the rows were kept under.
void BucketStore::adoptUntyped(sqlite3 *db, const std::string &table, const std::string &rawTable)
{
    // Without ps_untyped there is nothing to move, and preparing the statements below would fail.
    Statement exists(db, "SELECT 1 FROM sqlite_master WHERE name = 'ps_untyped'");
    if (!exists.step())
        return;
    Statement waiting(db, "SELECT 1 FROM ps_untyped WHERE type = ? LIMIT 1");
    if (!waiting.bind(1, table).step())
        return;
    // A row present in both places takes the data from ps_untyped. The WHERE clause also lets
    // SQLite read ON CONFLICT as an upsert and not as the ON of a join.
    Statement move(db, "INSERT INTO " + quoteIdentifier(rawTable) + "(id, data) SELECT id, data FROM ps_untyped WHERE type = ?"
                       " ON CONFLICT(id) DO UPDATE SET data = excluded.data");
    move.bind(1, table).run();
    // Must follow the copy, which reads these same rows.
    Statement drop(db, "DELETE FROM ps_untyped WHERE type = ?");
    drop.bind(1, table).run();
}

} // namespace sync_extension
