#pragma once

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

// The data of the fake sync service: buckets of rows, every change an op with an id that rises
// across the whole store, and the uploaded batches it was given. Thread-safe; a stream waits on it
// for changes. Meant to be shared with other fakes (a backend applying uploads into it).
class SyncServiceStore {
public:
    struct Op {
        std::int64_t opId = 0;
        std::string op; // "PUT" or "DELETE"
        std::string table;
        std::string id;
        nlohmann::json data; // the row (PUT only)
        std::string dataText; // the row as compact JSON text, written once when the op is added
    };
    struct BucketCount {
        std::string name;
        int priority = 3;
        std::int64_t count = 0; // ops up to the checkpoint
    };
    // What one stream sends for a checkpoint: the target and the ops after the given positions.
    struct Snapshot {
        std::int64_t opId = 0;
        std::vector<BucketCount> buckets;
        std::map<std::string, std::vector<std::shared_ptr<const Op>>> ops; // by bucket, rising (shared with the store)
        std::uint64_t version = 0;
    };

    // A row put into a bucket (created with `priority` when new): one PUT op; answers its op id.
    std::int64_t put(const std::string &bucket, const std::string &table, const std::string &id, const nlohmann::json &data,
                     int priority = 3);
    // One DELETE op for a row of a bucket.
    std::int64_t remove(const std::string &bucket, const std::string &table, const std::string &id);
    // The bucket and its ops are gone: the next checkpoint no longer lists it.
    void dropBucket(const std::string &bucket);

    // Records an upload batch ({"batch": [{"op", "table", "id", "data"}]}) and applies it to
    // `bucket`: PUT replaces the row, PATCH merges into it, DELETE removes it.
    void applyBatch(const std::string &bucket, const nlohmann::json &batch);
    std::vector<nlohmann::json> uploadedBatches() const;

    // Limits the buckets streamed to `userId`; without a limit a user gets every bucket.
    void setBucketsOf(const std::string &userId, std::set<std::string> buckets);

    // The service's last op id (the write checkpoint).
    std::int64_t lastOpId() const;
    // The current row of a table (the newest PUT of any bucket), if any.
    std::optional<nlohmann::json> row(const std::string &table, const std::string &id) const;
    // How many ops the store holds in all.
    std::int64_t opCount() const;

    // The checkpoint for `userId` now, with the ops after `positions` (bucket name to op id).
    Snapshot snapshot(const std::string &userId, const std::map<std::string, std::int64_t> &positions) const;
    // Changes with every op.
    std::uint64_t version() const;
    // Waits until the version differs from `seen`, `timeout` has passed or `cancelled()` holds.
    void waitForChange(std::uint64_t seen, std::chrono::milliseconds timeout, const std::function<bool()> &cancelled) const;

private:
    struct Bucket {
        int priority = 3;
        std::vector<std::shared_ptr<const Op>> ops; // never changed once added
    };
    std::int64_t addOp(const std::string &bucket, Op op, int priority);

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::int64_t m_lastOpId = 0;
    std::uint64_t m_version = 0;
    std::map<std::string, Bucket> m_buckets;
    std::map<std::string, std::set<std::string>> m_bucketsOf;
    std::vector<nlohmann::json> m_batches;
};

} // namespace testsupport
