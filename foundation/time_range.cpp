/*
 * Computes day, week, month and year spans in local time, as TimeRange objects or as plain pairs
 * of start and end. Moving to a neighbouring range rebuilds it from the current start instead of
 * adding a fixed duration, so months and years keep their true lengths. The ends differ by
 * function: a TimeRange for a week, month or year ends at 00:00 of its last day,
 * dateRangeForPeriod extends that to the day's last millisecond, and periodBoundaries answers the
 * start of the following period.
 */
#include "foundation/time_range.h"

#include <ostream>

namespace foundation {

namespace {

constexpr int kMicrosOfLastMillisecond = 999'000;

// 23:59:59.999 local on the calendar date of `day`.
DateTime lastMillisecondOf(const DateTime &day)
{
    const DateTimeParts p = day.parts();
    return DateTime::fromLocalParts(p.year, p.month, p.day, 23, 59, 59, kMicrosOfLastMillisecond);
}

// Local 00:00 of the calendar date `days` days after the date of `day` (before it when negative).
DateTime midnightDaysAfter(const DateTime &day, int days)
{
    return day.startOfDay().addDays(days);
}

TimeRange dayRange(const DateTime &day)
{
    return TimeRange(Period::day, day.startOfDay(), lastMillisecondOf(day));
}

// The range of the week whose Monday is the date of `monday`: Monday 00:00 to Sunday 00:00.
TimeRange weekRange(const DateTime &monday)
{
    return TimeRange(Period::week, monday.startOfDay(), midnightDaysAfter(monday, 6));
}

// Month `month` of `year` (rolling over like a calendar): the 1st 00:00 to the last day 00:00.
TimeRange monthRange(int year, int month)
{
    // Day 0 of the next month rolls back to the last day of this one: for February 2024 it is
    // March 0, which is 29 February. December asks for month 13 in the same way.
    return TimeRange(Period::month, DateTime::fromLocalParts(year, month, 1), DateTime::fromLocalParts(year, month + 1, 0));
}

TimeRange yearRange(int year)
{
    return TimeRange(Period::year, DateTime::fromLocalParts(year, 1, 1), DateTime::fromLocalParts(year, 12, 31));
}

// The range of the same period `steps` ranges after `range` (before it when negative).
TimeRange stepped(const TimeRange &range, int steps)
{
    const DateTime start = range.start().toLocal();
    switch (range.period()) {
    case Period::day:
        return dayRange(midnightDaysAfter(start, steps));
    case Period::week:
        return weekRange(midnightDaysAfter(start, 7 * steps));
    case Period::month:
        // The month may leave 1 to 12: one step back from January 2024 asks for month 0, which
        // rolls over to December 2023.
        return monthRange(start.year(), start.month() + steps);
    case Period::year:
        return yearRange(start.year() + steps);
    }
    // Reached only by a period value other than the four handled above; the range then comes back
    // unchanged.
    return range;
}

} // namespace

TimeRange TimeRange::current(Period period, const Clock &clock)
{
    const DateTime now = clock.now().toLocal();
    switch (period) {
    case Period::day:
        return dayRange(now);
    case Period::week:
        // weekRange takes its argument as the Monday without checking, so the week's start has to
        // be found first.
        return weekRange(now.startOfWeek());
    case Period::month:
        return monthRange(now.year(), now.month());
    case Period::year:
        return yearRange(now.year());
    }
    return dayRange(now);
}

TimeRange TimeRange::next() const
{
    return stepped(*this, 1);
}

TimeRange TimeRange::prev() const
{
    return stepped(*this, -1);
}

bool TimeRange::isNextInFuture(const Clock &clock) const
{
    // The comparison is strict: a next range that starts exactly now is not in the future.
    return next().start().isAfter(clock.now());
}

QString TimeRange::toString() const
{
    return QStringLiteral("TimeRange(period: ") + enumText(m_period) + QStringLiteral(", start: ") +
           m_start.toText() + QStringLiteral(", end: ") + m_end.toText() + u')';
}

std::ostream &operator<<(std::ostream &out, const TimeRange &range)
{
    return out << range.toString().toStdString();
}

std::pair<DateTime, DateTime> dateRangeForPeriod(const DateTime &date, Period period)
{
    const DateTime local = date.toLocal();
    switch (period) {
    case Period::day:
        return {local.startOfDay(), lastMillisecondOf(local)};
    case Period::week: {
        const DateTime monday = local.startOfWeek();
        return {monday, lastMillisecondOf(midnightDaysAfter(monday, 6))};
    }
    case Period::month: {
        const TimeRange month = monthRange(local.year(), local.month());
        // The month range ends at 00:00 of its last day, which would leave that day out, so the
        // end moves to 23:59:59.999.
        return {month.start(), lastMillisecondOf(month.end())};
    }
    case Period::year: {
        const TimeRange year = yearRange(local.year());
        return {year.start(), lastMillisecondOf(year.end())};
    }
    }
    return {local.startOfDay(), lastMillisecondOf(local)};
}

std::pair<DateTime, DateTime> periodBoundaries(const DateTime &now, Period period, int periodsBack)
{
    const DateTime local = now.toLocal();
    switch (period) {
    case Period::day: {
        // Zero periods back is the current period and 1 the one before; a negative count goes
        // forward.
        const DateTime start = midnightDaysAfter(local, -periodsBack);
        return {start, start.addDays(1)};
    }
    case Period::week: {
        const DateTime start = local.startOfWeek().addDays(-7 * periodsBack);
        return {start, start.addDays(7)};
    }
    case Period::month: {
        // May be zero or negative: 5 back from March gives -2, which rolls over to October of the
        // previous year.
        const int month = local.month() - periodsBack;
        return {DateTime::fromLocalParts(local.year(), month, 1), DateTime::fromLocalParts(local.year(), month + 1, 1)};
    }
    case Period::year: {
        const int year = local.year() - periodsBack;
        return {DateTime::fromLocalParts(year, 1, 1), DateTime::fromLocalParts(year + 1, 1, 1)};
    }
    }
    return {local.startOfDay(), local.startOfDay().addDays(1)};
}

} // namespace foundation
