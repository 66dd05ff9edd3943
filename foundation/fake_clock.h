#pragma once

#include "foundation/clock.h"

#include <atomic>
#include <cstdint>

namespace foundation {

// A clock that shows a set time and moves only when told to; safe to read from any thread.
class FakeClock final : public Clock {
public:
    explicit FakeClock(const DateTime &start) : m_micros(start.microsecondsSinceEpoch()) {}

    DateTime now() const override { return DateTime::fromMicrosecondsSinceEpoch(m_micros.load(), false); }

    void set(const DateTime &value) { m_micros.store(value.microsecondsSinceEpoch()); }
    void advanceMicroseconds(std::int64_t microseconds) { m_micros.fetch_add(microseconds); }
    void advanceMilliseconds(std::int64_t milliseconds) { advanceMicroseconds(milliseconds * DateTime::kMicrosPerMillisecond); }
    void advanceSeconds(std::int64_t seconds) { advanceMicroseconds(seconds * DateTime::kMicrosPerSecond); }

private:
    std::atomic<std::int64_t> m_micros;
};

} // namespace foundation
