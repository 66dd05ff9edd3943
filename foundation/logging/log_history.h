#pragma once

#include "foundation/logging/log_record.h"

#include <QList>

#include <deque>

namespace foundation {

// The most recent records, oldest first, up to a capacity. Not guarded: its logger guards it.
class LogHistory {
public:
    explicit LogHistory(int capacity) : m_capacity(capacity) {}

    void add(const LogRecord &record);
    QList<LogRecord> records() const;
    void clear() { m_records.clear(); }

private:
    int m_capacity;
    std::deque<LogRecord> m_records;
};

} // namespace foundation
