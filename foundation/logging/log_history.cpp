/*
 * Keeps a bounded queue that drops its oldest records to make room.
 */
#include "foundation/logging/log_history.h"

namespace foundation {

void LogHistory::add(const LogRecord &record)
{
    // With capacity 0 the loop below would pop from an empty deque.
    if (m_capacity <= 0)
        return;
    while (m_records.size() >= static_cast<size_t>(m_capacity))
        m_records.pop_front();
    m_records.push_back(record);
}

QList<LogRecord> LogHistory::records() const
{
    return QList<LogRecord>(m_records.begin(), m_records.end());
}

} // namespace foundation
