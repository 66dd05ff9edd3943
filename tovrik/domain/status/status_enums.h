#pragma once

#include "tovrik/domain/value/enum_names.h"

namespace tovrik {

// Levels and buckets derived from an item's dates and count, and the template choice.

ORDOVA_ENUM(CheckinLevel, recent, soon, overdue, critical);

ORDOVA_ENUM(ExpirationLevel, expired, today, soon, safe);

// How long ago an item was created.
ORDOVA_ENUM(ItemAgeBucket, oneDay, oneWeek, oneMonth, threeMonths, sixMonths, oneYear, twoYears, moreThanTwo);

// Ranges of item counts of the dashboard statistics.
ORDOVA_ENUM(StockLevelBucket, zero, one, twoToFive, sixToTen, elevenToThirty, thirtyOneToFifty, fiftyPlus);

// The template chosen when an organisation is set up; `empty` means no template content.
ORDOVA_ENUM(UsageType, home, school, work, empty);

} // namespace tovrik
