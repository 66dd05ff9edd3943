#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace replivo {

// The database's write lock, which every connection to the file takes around its statements and
// transactions (the pool's writer, the sync worker's own connection), so that their writes never
// interleave; and the end of writing: once closed, taking it fails with SqliteException
// SQLITE_MISUSE "The database is closed", so that no thread writes to a closed database. Usable
// with std::lock_guard and std::unique_lock; lock and try_lock_for throw once it is closed.
class WriteGate {
public:
    void lock();
    // False when another holds it until `timeout` has passed.
    template <typename Rep, typename Period>
    bool try_lock_for(const std::chrono::duration<Rep, Period> &timeout)
    {
        return lockUntil(std::chrono::steady_clock::now() + std::chrono::ceil<std::chrono::steady_clock::duration>(timeout));
    }
    void unlock();

    // Refuses every later taking and fails those waiting, then waits until the holder, if any,
    // lets go: the write running now ends (commits or rolls back) before this returns.
    void close();
    bool isClosed() const;

private:
    bool lockUntil(std::chrono::steady_clock::time_point deadline);
    // With m_mutex held: takes the gate if it is free; throws when it is closed.
    bool takeIfFree();

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_held = false;
    bool m_closed = false;
};

} // namespace replivo
