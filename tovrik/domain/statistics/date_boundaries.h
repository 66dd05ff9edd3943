#pragma once

#include "foundation/date_time.h"

namespace tovrik {

// The reference day of the printing timeline: local 00:00 of the day it was computed on. A plain
// holder, without value equality or a text form.
struct DateBoundaries {
    foundation::DateTime today;

    static DateBoundaries compute(const foundation::DateTime &now) { return DateBoundaries{.today = now.toLocal().startOfDay()}; }
};

} // namespace tovrik
