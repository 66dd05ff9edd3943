#pragma once

#include "tovrik/domain/value/enum_names.h"

namespace tovrik {

// Levels and buckets derived from an item's dates and count, and the template choice.

enum class CheckinLevel { recent, soon, overdue, critical };
template <>
struct EnumInfo<CheckinLevel> {
    static constexpr const char *typeName = "CheckinLevel";
    static constexpr std::array<const char *, 4> names{"recent", "soon", "overdue", "critical"};
};

enum class ExpirationLevel { expired, today, soon, safe };
template <>
struct EnumInfo<ExpirationLevel> {
    static constexpr const char *typeName = "ExpirationLevel";
    static constexpr std::array<const char *, 4> names{"expired", "today", "soon", "safe"};
};

// How long ago an item was created.
enum class ItemAgeBucket { oneDay, oneWeek, oneMonth, threeMonths, sixMonths, oneYear, twoYears, moreThanTwo };
template <>
struct EnumInfo<ItemAgeBucket> {
    static constexpr const char *typeName = "ItemAgeBucket";
    static constexpr std::array<const char *, 8> names{"oneDay",    "oneWeek", "oneMonth", "threeMonths",
                                                       "sixMonths", "oneYear", "twoYears", "moreThanTwo"};
};

// Ranges of item counts of the dashboard statistics.
enum class StockLevelBucket { zero, one, twoToFive, sixToTen, elevenToThirty, thirtyOneToFifty, fiftyPlus };
template <>
struct EnumInfo<StockLevelBucket> {
    static constexpr const char *typeName = "StockLevelBucket";
    static constexpr std::array<const char *, 7> names{
        "zero", "one", "twoToFive", "sixToTen", "elevenToThirty", "thirtyOneToFifty", "fiftyPlus"};
};

// The template chosen when an organisation is set up; `empty` means no template content.
enum class UsageType { home, school, work, empty };
template <>
struct EnumInfo<UsageType> {
    static constexpr const char *typeName = "UsageType";
    static constexpr std::array<const char *, 4> names{"home", "school", "work", "empty"};
};

} // namespace tovrik
