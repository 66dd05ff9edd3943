#pragma once

#include "foundation/date_time.h"

#include <memory>

namespace foundation {

// The source of "now". Code that needs the current time takes a Clock so that tests can fix it.
class Clock {
public:
    virtual ~Clock() = default;

    // The current time as a local date-time.
    virtual DateTime now() const = 0;
    // The current time as a UTC date-time.
    DateTime nowUtc() const { return now().toUtc(); }
    // Local 00:00 of the current calendar date, read anew on every call.
    DateTime today() const { return now().startOfDay(); }

    // The process-wide clock reading the system time.
    static std::shared_ptr<Clock> system();
};

// Reads the operating system's real-time clock, microsecond precision.
class SystemClock final : public Clock {
public:
    DateTime now() const override;
};

} // namespace foundation
