/*
 * Reads the system time as a local DateTime, through one Clock object that all callers share.
 */
#include "foundation/clock.h"

#include <chrono>

namespace foundation {

std::shared_ptr<Clock> Clock::system()
{
    static const std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

DateTime SystemClock::now() const
{
    // The instant does not depend on a zone; false below only marks it local.
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::fromMicrosecondsSinceEpoch(
        std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count(), false);
}

} // namespace foundation
