#pragma once

#include "foundation/logging/log_record.h"

namespace foundation {

// Hears every record a logger processes, through exactly one hook per record by its kind. Called
// inside the logger's processing, before the record reaches the live stream and the history, on
// the thread that logged; it must not wait for other threads.
class LogObserver {
public:
    virtual ~LogObserver() = default;
    virtual void onLog(const LogRecord &record) = 0;
    virtual void onError(const LogRecord &record) = 0;
    virtual void onException(const LogRecord &record) = 0;
};

} // namespace foundation
