#include "foundation/local_zone.h"

#include "foundation/civil_calendar.h"

#include <ctime>

namespace foundation {

int LocalZone::offsetSecondsAt(std::int64_t utcSeconds)
{
    // localtime_r need not re-read TZ by itself; tzset() is cheap when TZ is unchanged.
    tzset();
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm broken{};
    if (localtime_r(&t, &broken) == nullptr)
        return 0;
    return static_cast<int>(broken.tm_gmtoff);
}

std::int64_t LocalZone::utcSecondsForWallTime(std::int64_t wallSeconds)
{
    const int before = offsetSecondsAt(wallSeconds - civil::kSecondsPerDay);
    const int after = offsetSecondsAt(wallSeconds + civil::kSecondsPerDay);
    const std::int64_t withBefore = wallSeconds - before;
    const std::int64_t withAfter = wallSeconds - after;
    const bool beforeFits = offsetSecondsAt(withBefore) == before;
    const bool afterFits = offsetSecondsAt(withAfter) == after;
    if (beforeFits && afterFits)
        return withBefore < withAfter ? withBefore : withAfter;
    if (afterFits)
        return withAfter;
    return withBefore; // fits, or the wall time falls into a gap
}

} // namespace foundation
