#pragma once

#include "tovrik/domain/value/enum_names.h"

namespace tovrik {

// Presets of the date and count fields of the items filter, and the sort keys.

enum class ExpirationFilterPreset { none, expired, thisWeek, thisMonth, custom };
template <>
struct EnumInfo<ExpirationFilterPreset> {
    static constexpr const char *typeName = "ExpirationFilterPreset";
    static constexpr std::array<const char *, 5> names{"none", "expired", "thisWeek", "thisMonth", "custom"};
};

enum class VerificationFilterPreset {
    none,
    unverified,
    verifiedToday,
    verifiedThisWeek,
    verifiedThisMonth,
    verifiedLast3Months,
    verifiedLast6Months,
    verifiedLastYear,
    notVerifiedLast3Months,
    notVerifiedLast6Months,
    notVerifiedLastYear,
    custom
};
template <>
struct EnumInfo<VerificationFilterPreset> {
    static constexpr const char *typeName = "VerificationFilterPreset";
    static constexpr std::array<const char *, 12> names{"none",
                                                        "unverified",
                                                        "verifiedToday",
                                                        "verifiedThisWeek",
                                                        "verifiedThisMonth",
                                                        "verifiedLast3Months",
                                                        "verifiedLast6Months",
                                                        "verifiedLastYear",
                                                        "notVerifiedLast3Months",
                                                        "notVerifiedLast6Months",
                                                        "notVerifiedLastYear",
                                                        "custom"};
};

enum class LastModifiedFilterPreset { none, today, yesterday, thisWeek, thisMonth, last3Months, lastYear, custom };
template <>
struct EnumInfo<LastModifiedFilterPreset> {
    static constexpr const char *typeName = "LastModifiedFilterPreset";
    static constexpr std::array<const char *, 8> names{"none",      "today",       "yesterday", "thisWeek",
                                                       "thisMonth", "last3Months", "lastYear",  "custom"};
};

enum class CreatedFilterPreset { none, today, yesterday, thisWeek, thisMonth, last3Months, lastYear, custom };
template <>
struct EnumInfo<CreatedFilterPreset> {
    static constexpr const char *typeName = "CreatedFilterPreset";
    static constexpr std::array<const char *, 8> names{"none",      "today",       "yesterday", "thisWeek",
                                                       "thisMonth", "last3Months", "lastYear",  "custom"};
};

enum class CountFilterPreset { none, zero, lowStock, belowFive, belowTen, custom };
template <>
struct EnumInfo<CountFilterPreset> {
    static constexpr const char *typeName = "CountFilterPreset";
    static constexpr std::array<const char *, 6> names{"none", "zero", "lowStock", "belowFive", "belowTen", "custom"};
};

enum class LastPrintedFilterPreset {
    none,
    neverPrinted,
    printedToday,
    printedThisWeek,
    printedThisMonth,
    printedLast3Months,
    notPrintedThisWeek,
    notPrintedThisMonth,
    notPrintedLast3Months,
    custom
};
template <>
struct EnumInfo<LastPrintedFilterPreset> {
    static constexpr const char *typeName = "LastPrintedFilterPreset";
    static constexpr std::array<const char *, 10> names{"none",
                                                        "neverPrinted",
                                                        "printedToday",
                                                        "printedThisWeek",
                                                        "printedThisMonth",
                                                        "printedLast3Months",
                                                        "notPrintedThisWeek",
                                                        "notPrintedThisMonth",
                                                        "notPrintedLast3Months",
                                                        "custom"};
};

// Date presets of the change-history filter.
enum class ChangelogDateFilterPreset { none, today, thisWeek, thisMonth, last3Months, last6Months, lastYear, custom };
template <>
struct EnumInfo<ChangelogDateFilterPreset> {
    static constexpr const char *typeName = "ChangelogDateFilterPreset";
    static constexpr std::array<const char *, 8> names{"none",        "today",       "thisWeek", "thisMonth",
                                                       "last3Months", "last6Months", "lastYear", "custom"};
};

// Sort keys of item queries (lastCheckinDate orders by lastCheckinDatetime).
enum class ItemSortField { name, expirationDate, createdAt, updatedAt, lastCheckinDate, count };
template <>
struct EnumInfo<ItemSortField> {
    static constexpr const char *typeName = "ItemSortField";
    static constexpr std::array<const char *, 6> names{"name",      "expirationDate",  "createdAt",
                                                       "updatedAt", "lastCheckinDate", "count"};
};

// Sort key of label queries.
enum class LabelSortField { name };
template <>
struct EnumInfo<LabelSortField> {
    static constexpr const char *typeName = "LabelSortField";
    static constexpr std::array<const char *, 1> names{"name"};
};

} // namespace tovrik
