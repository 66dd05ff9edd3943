#pragma once

#include "tovrik/domain/entities/item.h"
#include "tovrik/domain/status/status_enums.h"
#include "tovrik/domain/value/record.h"

#include "foundation/clock.h"
#include "foundation/date_time.h"

#include <optional>

namespace tovrik {

// How long ago an item was last verified, read against the clock.
struct CheckinStatus {
    CheckinLevel level = CheckinLevel::recent;
    int monthsSince = 0;  // whole calendar months from the check-in to now
    int daysSince = 0;    // whole days from the check-in's date to today

    // recent below 3 months (negative included), soon 3-5, overdue 6-11, critical from 12.
    static CheckinStatus fromDate(const foundation::DateTime &lastCheckin,
                                  const foundation::Clock &clock = *foundation::Clock::system());

    static constexpr const char *typeName = "CheckinStatus";
    static constexpr std::array<const char *, 3> fieldNames{"level", "monthsSince", "daysSince"};
    auto fields() const { return std::tie(level, monthsSince, daysSince); }
    friend bool operator==(const CheckinStatus &, const CheckinStatus &) = default;
    TOVRIK_RECORD(CheckinStatus)
};

namespace ItemCheckinStatus {
// The check-in status of the item's lastCheckinDatetime; none when it was never checked in.
std::optional<CheckinStatus> checkinStatus(const Item &item, const foundation::Clock &clock = *foundation::Clock::system());
} // namespace ItemCheckinStatus

} // namespace tovrik
