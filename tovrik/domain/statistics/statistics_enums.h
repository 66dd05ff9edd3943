#pragma once

#include "tovrik/domain/value/enum_names.h"

#include "foundation/time_range.h"

namespace tovrik {

// Buckets of the dashboard's timelines. The dashboard chooses its bucket labels by these values.

// When an item expires, from today.
ORDOVA_ENUM(ExpirationBucket, expired, thisWeek, fourteenDays, thisMonth, threeMonths, future, noExpiration);

// How long ago an item was last verified.
ORDOVA_ENUM(VerificationBucket, never, oneMonth, threeMonths, sixMonths, oneYear, twoYears);

// How long ago an item's label was last printed.
ORDOVA_ENUM(PrintingBucket, today, thisWeek, thisMonth, threeMonths, sixMonths, oneYear, never);

} // namespace tovrik
