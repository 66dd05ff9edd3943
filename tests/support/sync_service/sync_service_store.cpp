/*
 * Keeps a list of ops per bucket in memory, numbered by one counter for the whole store. Changes
 * to rows go through addOp(), which appends an op, raises the version and wakes waiting streams. A
 * stream alternates between snapshot() and waitForChange(), comparing versions to learn whether
 * anything is new. Ops are immutable once stored, so snapshots share them by pointer and can be
 * read without the lock.
 */
#include "support/sync_service/sync_service_store.h"

namespace testsupport {

// The caller must hold m_mutex, which is not recursive. The priority counts only when the bucket
// is created here; for an existing one it is ignored.
std::int64_t SyncServiceStore::addOp(const std::string &bucket, Op op, int priority)
{
    auto found = m_buckets.find(bucket);
    if (found == m_buckets.end())
        found = m_buckets.emplace(bucket, Bucket{priority, {}}).first;
    // The first id is 1, which leaves 0 free to mean "before every op" in snapshot() and row().
    op.opId = ++m_lastOpId;
    if (op.op == "PUT")
        op.dataText = op.data.dump();
    found->second.ops.push_back(std::make_shared<const Op>(std::move(op)));
    ++m_version;
    m_changed.notify_all();
    return m_lastOpId;
}

std::int64_t SyncServiceStore::put(const std::string &bucket, const std::string &table, const std::string &id, const nlohmann::json &data,
                                   int priority)
{
    std::lock_guard lock(m_mutex);
    return addOp(bucket, Op{0, "PUT", table, id, data, {}}, priority);
}

// Adds the op even when the row does not exist, and creates an unknown bucket with priority 3.
std::int64_t SyncServiceStore::remove(const std::string &bucket, const std::string &table, const std::string &id)
{
    std::lock_guard lock(m_mutex);
    return addOp(bucket, Op{0, "DELETE", table, id, nullptr, {}}, 3);
}

// A snapshot taken earlier still holds the dropped ops through its shared pointers, so a stream in
// the middle of sending them can finish.
void SyncServiceStore::dropBucket(const std::string &bucket)
{
    std::lock_guard lock(m_mutex);
    m_buckets.erase(bucket);
    ++m_lastOpId; // the service moved on: a new checkpoint is due
    ++m_version;
    m_changed.notify_all();
}

void SyncServiceStore::applyBatch(const std::string &bucket, const nlohmann::json &batch)
{
    // Held over the whole batch, so a snapshot contains either all of its ops or none.
    std::lock_guard lock(m_mutex);
    m_batches.push_back(batch);
    for (const nlohmann::json &item : batch.value("batch", nlohmann::json::array())) {
        const std::string op = item.value("op", "");
        const std::string table = item.value("table", "");
        const std::string id = item.value("id", "");
        if (op == "DELETE") {
            addOp(bucket, Op{0, "DELETE", table, id, nullptr, {}}, 3);
            continue;
        }
        nlohmann::json data = item.value("data", nlohmann::json::object());
        if (op == "PATCH") {
            nlohmann::json merged = nlohmann::json::object();
            for (auto b = m_buckets.rbegin(); b != m_buckets.rend() && merged.empty(); ++b) {
                for (auto o = b->second.ops.rbegin(); o != b->second.ops.rend(); ++o) {
                    if ((*o)->table == table && (*o)->id == id) {
                        // The row's newest op in a bucket decides: after a DELETE, older PUTs
                        // there are not merged back in.
                        if ((*o)->op == "PUT")
                            merged = (*o)->data;
                        break;
                    }
                }
            }
            // Keys of the patch win and the others stay: {"a":1,"b":2} patched with {"b":3} is
            // stored as {"a":1,"b":3}. Without an earlier row the patch itself becomes the row.
            merged.update(data);
            data = merged;
        }
        addOp(bucket, Op{0, "PUT", table, id, data, {}}, 3);
    }
}

std::vector<nlohmann::json> SyncServiceStore::uploadedBatches() const
{
    std::lock_guard lock(m_mutex);
    return m_batches;
}

void SyncServiceStore::setBucketsOf(const std::string &userId, std::set<std::string> buckets)
{
    std::lock_guard lock(m_mutex);
    m_bucketsOf[userId] = std::move(buckets);
    // No op id is used up, but the version is shared by all users, so every open stream sends a
    // checkpoint again.
    ++m_version;
    m_changed.notify_all();
}

std::int64_t SyncServiceStore::lastOpId() const
{
    std::lock_guard lock(m_mutex);
    return m_lastOpId;
}

std::optional<nlohmann::json> SyncServiceStore::row(const std::string &table, const std::string &id) const
{
    std::lock_guard lock(m_mutex);
    std::optional<nlohmann::json> newest;
    std::int64_t newestOp = 0;
    for (const auto &[name, bucket] : m_buckets) {
        for (auto o = bucket.ops.rbegin(); o != bucket.ops.rend(); ++o) {
            if ((*o)->table != table || (*o)->id != id)
                continue;
            if ((*o)->opId > newestOp && (*o)->op == "PUT") {
                newest = (*o)->data;
                newestOp = (*o)->opId;
            }
            // Ops rise within a bucket, so the first match from the back is its newest for this
            // row and older ones cannot matter.
            break;
        }
    }
    return newest;
}

std::int64_t SyncServiceStore::opCount() const
{
    std::lock_guard lock(m_mutex);
    std::int64_t count = 0;
    for (const auto &[name, bucket] : m_buckets)
        count += std::int64_t(bucket.ops.size());
    return count;
}

// One lock covers ids, version and ops, so the three agree with each other.
SyncServiceStore::Snapshot SyncServiceStore::snapshot(const std::string &userId, const std::map<std::string, std::int64_t> &positions) const
{
    std::lock_guard lock(m_mutex);
    Snapshot snapshot;
    snapshot.opId = m_lastOpId;
    snapshot.version = m_version;
    auto visible = m_bucketsOf.find(userId);
    for (const auto &[name, bucket] : m_buckets) {
        // A user without an entry sees every bucket; an entry with an empty set hides them all.
        if (visible != m_bucketsOf.end() && !visible->second.count(name))
            continue;
        // The count covers the whole bucket, not just the new ops. With ops 3, 5 and 9 and a
        // position of 5, it is 3 while only op 9 is listed.
        snapshot.buckets.push_back(BucketCount{name, bucket.priority, std::int64_t(bucket.ops.size())});
        auto position = positions.find(name);
        const std::int64_t after = position == positions.end() ? 0 : position->second;
        auto &ops = snapshot.ops[name];
        for (const std::shared_ptr<const Op> &op : bucket.ops) {
            if (op->opId > after)
                ops.push_back(op);
        }
    }
    return snapshot;
}

std::uint64_t SyncServiceStore::version() const
{
    std::lock_guard lock(m_mutex);
    return m_version;
}

// `cancelled` runs with m_mutex held, so it must not call back into the store. The caller has to
// compare versions afterwards, as the return does not tell which condition ended the wait.
void SyncServiceStore::waitForChange(std::uint64_t seen, std::chrono::milliseconds timeout, const std::function<bool()> &cancelled) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lock(m_mutex);
    while (m_version == seen && !cancelled() && std::chrono::steady_clock::now() < deadline) {
        // Short slices, so that a cancellation is seen soon.
        m_changed.wait_for(lock, std::chrono::milliseconds(20));
    }
}

} // namespace testsupport
