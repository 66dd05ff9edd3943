#pragma once

#include "sync_extension/sync_line.h"

#include <sqlite3.h>

#include <cstdint>
#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sync_extension {

// The sync engine's storage in the database file: buckets with their positions and counts, the
// newest op of each row per bucket, the rows touched since the last application, and the
// application of a checkpoint to the raw tables (README.md, "Applying a checkpoint").
class BucketStore {
public:
    explicit BucketStore(sqlite3 *db) : m_db(db) {}

    struct Position {
        std::string name;
        std::int64_t lastOp = 0;
    };
    // Every bucket the client holds ('$local' left out), by name.
    std::vector<Position> positions() const;

    struct Counts {
        std::int64_t atLast = 0;
        std::int64_t sinceLast = 0;
    };
    // The counts of every bucket the client holds, by name.
    std::map<std::string, Counts> counts() const;

    // Drops the buckets that `checkpoint` does not list (their rows are looked at again at the
    // next application) and records the priority of those it lists.
    void takeCheckpoint(const CheckpointLine &checkpoint);

    // Stores the ops [begin, end) of a bucket the client holds, skipping those at or below its position;
    // answers how many were stored. Nothing when the bucket is unknown (answers -1).
    std::int64_t storeOps(const OpsLine &line, std::size_t begin, std::size_t end);

    // Empties a bucket and sets it back to download from the start.
    void resetBucket(const std::string &name);

    // Whether a checkpoint with `opId` may be applied: no local change waits for upload and the
    // '$local' target is covered.
    bool canApply(std::int64_t opId) const;

    // Writes the winning version of every touched row (rows of `syncedTables` into their raw
    // tables, others into ps_untyped), moves every bucket's counts to "at last", records the
    // checkpoint `opId` as the one the '$local' target is held against and a complete sync at
    // `now` (seconds since the epoch). Answers the number of rows written.
    std::int64_t apply(const std::set<std::string> &syncedTables, std::int64_t opId, std::int64_t now);

    struct RowRef {
        std::string type;
        std::string id;
    };
    struct Restored {
        std::int64_t written = 0;       // rows written now
        std::vector<RowRef> waiting;    // rows the next application writes
        std::vector<RowRef> removed;    // rows deleted now: the service never had them
    };
    // Sends rows back to the service's version of them (a local change of theirs was refused),
    // written now as an application would, with the changes still queued for the row on top of it,
    // so that a later change is not lost. A row whose copy here may be stale (an uploaded change of
    // it waits for its checkpoint, or ops of a checkpoint not yet applied touch it) is touched
    // instead: the next application writes it.
    Restored restoreRows(const std::vector<RowRef> &rows);

    // Moves rows waiting untyped for `table` into its raw table `rawTable`.
    static void adoptUntyped(sqlite3 *db, const std::string &table, const std::string &rawTable);

private:
    class RowWriters;

    // `data` (a row's columns, or none) with queued changes of the row applied in order.
    static std::optional<std::string> withQueued(const std::optional<std::string> &data, const std::vector<nlohmann::ordered_json> &entries);

    void markRowsOfBucket(std::int64_t bucketId);

    sqlite3 *m_db;
};

} // namespace sync_extension
