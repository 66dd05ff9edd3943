#pragma once

#include "tovrik/domain/entities/item.h"
#include "tovrik/domain/status/status_enums.h"
#include "tovrik/domain/value/record.h"

#include "foundation/clock.h"
#include "foundation/date_time.h"

#include <optional>

namespace tovrik {

// How far an expiration date is from today, read against the clock.
struct ExpirationStatus {
    ExpirationLevel level = ExpirationLevel::safe;
    int daysLeft = 0;  // whole days from today to the expiration's date; negative once passed

    // expired below 0 days, today at 0, soon 1-7, safe above 7.
    static ExpirationStatus fromDate(const foundation::DateTime &expiration,
                                     const foundation::Clock &clock = *foundation::Clock::system());

    static constexpr const char *typeName = "ExpirationStatus";
    static constexpr std::array<const char *, 2> fieldNames{"level", "daysLeft"};
    auto fields() const { return std::tie(level, daysLeft); }
    friend bool operator==(const ExpirationStatus &, const ExpirationStatus &) = default;
    TOVRIK_RECORD(ExpirationStatus)
};

namespace ItemExpirationStatus {
// The expiration status of the item's expirationDate; none when it has none.
std::optional<ExpirationStatus> expirationStatus(const Item &item,
                                                 const foundation::Clock &clock = *foundation::Clock::system());
} // namespace ItemExpirationStatus

namespace ItemAgeBucketExtension {
// The age bucket of an item created at `createdAt`, by whole days to `now` (one `now` for a list):
// oneDay up to 1 (negative included), oneWeek 7, oneMonth 30, threeMonths 90, sixMonths 180,
// oneYear 365, twoYears 730, moreThanTwo above.
ItemAgeBucket fromCreatedAt(const foundation::DateTime &createdAt, const foundation::DateTime &now);
} // namespace ItemAgeBucketExtension

} // namespace tovrik
