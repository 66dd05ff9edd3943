#pragma once

#include "tovrik/domain/value/enum_names.h"

#include "foundation/time_range.h"

namespace tovrik {

// Buckets of the dashboard's timelines. The dashboard chooses its bucket labels by these values.

// When an item expires, from today.
enum class ExpirationBucket { expired, thisWeek, fourteenDays, thisMonth, threeMonths, future, noExpiration };
template <>
struct EnumInfo<ExpirationBucket> {
    static constexpr const char *typeName = "ExpirationBucket";
    static constexpr std::array<const char *, 7> names{"expired",     "thisWeek", "fourteenDays", "thisMonth",
                                                       "threeMonths", "future",   "noExpiration"};
};

// How long ago an item was last verified.
enum class VerificationBucket { never, oneMonth, threeMonths, sixMonths, oneYear, twoYears };
template <>
struct EnumInfo<VerificationBucket> {
    static constexpr const char *typeName = "VerificationBucket";
    static constexpr std::array<const char *, 6> names{"never",     "oneMonth", "threeMonths",
                                                       "sixMonths", "oneYear",  "twoYears"};
};

// How long ago an item's label was last printed.
enum class PrintingBucket { today, thisWeek, thisMonth, threeMonths, sixMonths, oneYear, never };
template <>
struct EnumInfo<PrintingBucket> {
    static constexpr const char *typeName = "PrintingBucket";
    static constexpr std::array<const char *, 7> names{"today",     "thisWeek", "thisMonth", "threeMonths",
                                                       "sixMonths", "oneYear",  "never"};
};

} // namespace tovrik

// The calendar periods live in foundation; their names follow the domain's enumerations
// ("Period.week" in text forms and log lines).
template <>
struct tovrik::EnumInfo<foundation::Period> {
    static constexpr const char *typeName = "Period";
    static constexpr std::array<const char *, 4> names{"day", "week", "month", "year"};
};
