#pragma once

#include "foundation/date_time.h"

namespace testsupport {

// A date-time from its calendar parts, in UTC or in the local zone (the tests' fixed zone).
inline foundation::DateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int us = 0)
{
    return foundation::DateTime::fromUtcParts(y, mo, d, h, mi, s, us);
}

inline foundation::DateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int us = 0)
{
    return foundation::DateTime::fromLocalParts(y, mo, d, h, mi, s, us);
}

} // namespace testsupport
