#pragma once

#include "tovrik/domain/value/enum_names.h"

namespace tovrik {

// Presets of the date and count fields of the items filter, and the sort keys.

ORDOVA_ENUM(ExpirationFilterPreset, none, expired, thisWeek, thisMonth, custom);

ORDOVA_ENUM(VerificationFilterPreset, none, unverified, verifiedToday, verifiedThisWeek, verifiedThisMonth,
    verifiedLast3Months, verifiedLast6Months, verifiedLastYear, notVerifiedLast3Months, notVerifiedLast6Months,
    notVerifiedLastYear, custom);

ORDOVA_ENUM(LastModifiedFilterPreset, none, today, yesterday, thisWeek, thisMonth, last3Months, lastYear, custom);

ORDOVA_ENUM(CreatedFilterPreset, none, today, yesterday, thisWeek, thisMonth, last3Months, lastYear, custom);

ORDOVA_ENUM(CountFilterPreset, none, zero, lowStock, belowFive, belowTen, custom);

ORDOVA_ENUM(LastPrintedFilterPreset, none, neverPrinted, printedToday, printedThisWeek, printedThisMonth,
    printedLast3Months, notPrintedThisWeek, notPrintedThisMonth, notPrintedLast3Months, custom);

// Date presets of the change-history filter.
ORDOVA_ENUM(ChangelogDateFilterPreset, none, today, thisWeek, thisMonth, last3Months, last6Months, lastYear, custom);

// Sort keys of item queries (lastCheckinDate orders by lastCheckinDatetime).
ORDOVA_ENUM(ItemSortField, name, expirationDate, createdAt, updatedAt, lastCheckinDate, count);

// Sort key of label queries.
ORDOVA_ENUM(LabelSortField, name);

} // namespace tovrik
