/*
 * Turns ranges and chart buckets into labels by picking a date skeleton for the period and leaving
 * order and month names to the locale. One function reads both ends from a range; the other has
 * only a start date and works out the end of a week itself.
 */
#include "tovrik_ui/time_range_selector/time_range_formatting.h"

#include "foundation/date_skeleton_format.h"

namespace tovrik_ui {

using foundation::formatDateSkeleton;
using foundation::Period;

QString TimeRangeFormatting::format(const foundation::TimeRange &range, const QString &locale)
{
    switch (range.period()) {
    case Period::day:
        return formatDateSkeleton(range.start(), QStringLiteral("MMMEd"), locale);
    case Period::week:
        return formatDateSkeleton(range.start(), QStringLiteral("MMMEd"), locale) + QStringLiteral(" - ") +
               formatDateSkeleton(range.end(), QStringLiteral("MMMEd"), locale);
    case Period::month:
        return formatDateSkeleton(range.start(), QStringLiteral("yMMM"), locale);
    case Period::year:
        return formatDateSkeleton(range.start(), QStringLiteral("y"), locale);
    }
    return {};
}

// The date is not moved to the start of its period: a week given from Jan 8 reads Jan 8 to Jan 14.
QString DateTimeRangeFormatting::formatForPeriod(const foundation::DateTime &date, Period period, const QString &locale)
{
    switch (period) {
    case Period::day:
        return formatDateSkeleton(date, QStringLiteral("E"), locale) + QStringLiteral(", ") +
               formatDateSkeleton(date, QStringLiteral("yMMMd"), locale);
    case Period::week:
        // Six calendar days on: the week's Sunday, also across a change of daylight-saving time.
        return formatDateSkeleton(date, QStringLiteral("yMMMd"), locale) + QStringLiteral(" - ") +
               formatDateSkeleton(date.toLocal().addDays(6), QStringLiteral("yMMMd"), locale);
    case Period::month:
        return formatDateSkeleton(date, QStringLiteral("yMMM"), locale);
    case Period::year:
        // The year is taken in local time, so Dec 31 23:30 UTC counts as the next year at UTC+1.
        // The digits do not depend on the locale.
        return QString::number(date.toLocal().year());
    }
    // Reached only by a value outside the four cases.
    return {};
}

} // namespace tovrik_ui
