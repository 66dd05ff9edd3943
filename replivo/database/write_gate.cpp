/*
 * Hands the gate to one holder at a time until it is closed. Lockers and close wait on one
 * condition variable, and the mutex guards both flags.
 */
#include "replivo/database/write_gate.h"

#include "replivo/database/sqlite_exception.h"

#include <sqlite3.h>

namespace replivo {

bool WriteGate::takeIfFree()
{
    if (m_closed)
        throw SqliteException(SQLITE_MISUSE, QStringLiteral("The database is closed"));
    if (m_held)
        return false;
    m_held = true;
    return true;
}

void WriteGate::lock()
{
    std::unique_lock lock(m_mutex);
    // Closing ends the wait too; takeIfFree then throws. Otherwise the gate is free here, so its
    // result needs no check.
    m_changed.wait(lock, [this] { return !m_held || m_closed; });
    takeIfFree();
}

bool WriteGate::lockUntil(std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait_until(lock, deadline, [this] { return !m_held || m_closed; });
    return takeIfFree();
}

void WriteGate::unlock()
{
    {
        const std::lock_guard lock(m_mutex);
        m_held = false;
    }
    // Wakes all, since a single wake-up could reach a locker while close waits.
    m_changed.notify_all();
}

void WriteGate::close()
{
    std::unique_lock lock(m_mutex);
    m_closed = true;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return !m_held; });
}

bool WriteGate::isClosed() const
{
    const std::lock_guard lock(m_mutex);
    return m_closed;
}

} // namespace replivo
