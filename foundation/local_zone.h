#pragma once

#include <cstdint>

namespace foundation {

// The process's local time zone (the TZ environment variable, else the system setting), read
// through the C library so that historic offsets and daylight-saving rules apply to every instant,
// negative ones included. A change of TZ at run time takes effect on the next call.
class LocalZone {
public:
    // Offset from UTC in seconds (east positive) in force at the given instant.
    static int offsetSecondsAt(std::int64_t utcSeconds);

    // The instant at which local clocks show `wallSeconds` (seconds since 1970-01-01 00:00 read as
    // a local wall-clock time). A wall time shown twice (clocks set back) gives the earlier
    // instant; one skipped (clocks set forward) is read with the offset before the change, so
    // 02:30 on a day that jumps from 02:00 to 03:00 becomes 03:30.
    static std::int64_t utcSecondsForWallTime(std::int64_t wallSeconds);
};

} // namespace foundation
