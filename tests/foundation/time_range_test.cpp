/*
 * Checks the calendar ranges of a day, week, month and year at fixed moments, chosen around year
 * ends, a leap February and both clock changes. The results come in three shapes: a TimeRange ends
 * at 00:00 of its last day, except that a day ends at its last millisecond; dateRangeForPeriod
 * ends at the last millisecond for each period; periodBoundaries ends where the next period
 * starts. Expected values are built from local calendar parts, never by adding hours, so they hold
 * on days of 23 or 25 hours.
 */
#include "foundation/fake_clock.h"
#include "foundation/time_range.h"
#include "support/date_time_parts.h"
#include "support/qt_printers.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace foundation;
using testsupport::local;

namespace {

// The last argument counts microseconds: 999'000 is .999 of a second, so the value stops at the
// millisecond and not at the last microsecond.
DateTime lastMillisecond(int year, int month, int day)
{
    return local(year, month, day, 23, 59, 59, 999'000);
}

TimeRange currentAt(Period period, const DateTime &now)
{
    return TimeRange::current(period, FakeClock(now));
}

// Compares local clock parts and not an elapsed time, so a step that is an hour off after a clock
// change shows up here. Weekdays count from 1 for Monday to 7 for Sunday.
void expectLocalMidnight(const DateTime &value, int weekday, const std::string &what)
{
    const DateTimeParts p = value.parts();
    EXPECT_EQ(std::make_tuple(p.hour, p.minute, p.second, p.microsecond), std::make_tuple(0, 0, 0, 0)) << what << ": " << value;
    EXPECT_EQ(value.weekday(), weekday) << what << ": " << value;
}

} // namespace

// These run under TZ=Europe/Prague: in 2025 clocks go forward on Sunday 30 March and back on
// Sunday 26 October.

TEST(TimeRangeTest, CurrentRangeOfEachPeriod)
{
    const DateTime wednesday = local(2025, 1, 8, 10, 30);
    EXPECT_EQ(currentAt(Period::day, wednesday), TimeRange(Period::day, local(2025, 1, 8), lastMillisecond(2025, 1, 8)));
    EXPECT_EQ(currentAt(Period::week, wednesday), TimeRange(Period::week, local(2025, 1, 6), local(2025, 1, 12)));
    EXPECT_EQ(currentAt(Period::month, wednesday), TimeRange(Period::month, local(2025, 1, 1), local(2025, 1, 31)));
    EXPECT_EQ(currentAt(Period::year, wednesday), TimeRange(Period::year, local(2025, 1, 1), local(2025, 12, 31)));

    // On a Sunday the week ends that Sunday 00:00 and starts on the Monday six days earlier.
    EXPECT_EQ(currentAt(Period::week, local(2025, 1, 12, 23, 59)), TimeRange(Period::week, local(2025, 1, 6), local(2025, 1, 12)));
    // On the Sunday clocks go forward, and on the one they go back.
    EXPECT_EQ(currentAt(Period::week, local(2025, 3, 30, 12)), TimeRange(Period::week, local(2025, 3, 24), local(2025, 3, 30)));
    // On this night 02:30 occurs twice, and either reading falls on the same calendar date.
    EXPECT_EQ(currentAt(Period::day, local(2025, 10, 26, 2, 30)),
              TimeRange(Period::day, local(2025, 10, 26), lastMillisecond(2025, 10, 26)));

    // A leap February ends on the 29th.
    EXPECT_EQ(currentAt(Period::month, local(2024, 2, 10)).end(), local(2024, 2, 29));
}

TEST(TimeRangeTest, MonthsAndYearsStepAcrossYearEnds)
{
    const TimeRange december = currentAt(Period::month, local(2024, 12, 15));
    EXPECT_EQ(december.next(), TimeRange(Period::month, local(2025, 1, 1), local(2025, 1, 31)));
    EXPECT_EQ(december.next().prev(), december);
    EXPECT_EQ(currentAt(Period::month, local(2025, 1, 3)).prev(), TimeRange(Period::month, local(2024, 12, 1), local(2024, 12, 31)));
    // Starting on the 31st matters: carrying the day into the next month would ask for 31
    // February, so the step has to work from the month and not from the day.
    EXPECT_EQ(currentAt(Period::month, local(2024, 1, 31)).next().end(), local(2024, 2, 29));

    const TimeRange year = currentAt(Period::year, local(2025, 6, 1));
    EXPECT_EQ(year.next(), TimeRange(Period::year, local(2026, 1, 1), local(2026, 12, 31)));
    EXPECT_EQ(year.prev(), TimeRange(Period::year, local(2024, 1, 1), local(2024, 12, 31)));
}

// Every day and every week of 2025, stepped forward and back, starts at local midnight of the
// next calendar date, with the right weekday, across both changes of daylight-saving time.
TEST(TimeRangeTest, DaysAndWeeksStepByCalendarDatesAcrossDaylightSavingChanges)
{
    // Starts one day before 2025, so that the first step already crosses a year end. The 366 steps
    // finish on 1 January 2026.
    TimeRange day = currentAt(Period::day, local(2024, 12, 31, 12));
    std::vector<TimeRange> days{day};
    for (int i = 0; i < 366; ++i) {
        const TimeRange next = day.next();
        // Relies on day numbers beyond the month rolling over: step 0 asks for 32 December, which
        // is 1 January 2025, and step 31 asks for 63 December, which is 1 February.
        const DateTime expected = local(2024, 12, 31 + i + 1);
        EXPECT_EQ(next.start(), expected) << next;
        EXPECT_EQ(next.end(), lastMillisecond(expected.year(), expected.month(), expected.day())) << next;
        expectLocalMidnight(next.start(), expected.weekday(), "day after " + day.toString().toStdString());
        days.push_back(next);
        day = next;
    }
    // Walks the same list backwards, so each step back has to land on the very range the step
    // forward left. It stops at index 1, the last one that has a predecessor.
    for (std::size_t i = days.size() - 1; i > 0; --i)
        EXPECT_EQ(days[i].prev(), days[i - 1]);

    TimeRange week = currentAt(Period::week, local(2024, 12, 31));
    // 31 December 2024 is a Tuesday, so its week starts on Monday the 30th. This is asserted
    // because each later week is counted from it.
    ASSERT_EQ(week.start(), local(2024, 12, 30));
    std::vector<TimeRange> weeks{week};
    // 53 steps from 30 December 2024 reach the week of 5 January 2026, so both clock changes and
    // the year end are crossed.
    for (int i = 0; i < 53; ++i) {
        const TimeRange next = week.next();
        expectLocalMidnight(next.start(), 1, "week after " + week.toString().toStdString());
        expectLocalMidnight(next.end(), 7, "end of week after " + week.toString().toStdString());
        // Holds only if addDays counts calendar dates. Adding 168 hours to 24 March would give
        // 01:00 on the 31st, and to 20 October 23:00 on the 26th.
        EXPECT_EQ(next.start(), week.start().addDays(7));
        weeks.push_back(next);
        week = next;
    }
    for (std::size_t i = weeks.size() - 1; i > 0; --i)
        EXPECT_EQ(weeks[i].prev(), weeks[i - 1]);

    // The two weeks around each change, by name.
    EXPECT_EQ(currentAt(Period::week, local(2025, 3, 26)).next(), TimeRange(Period::week, local(2025, 3, 31), local(2025, 4, 6)));
    EXPECT_EQ(currentAt(Period::week, local(2025, 3, 31)).prev(), TimeRange(Period::week, local(2025, 3, 24), local(2025, 3, 30)));
    EXPECT_EQ(currentAt(Period::week, local(2025, 10, 22)).next(), TimeRange(Period::week, local(2025, 10, 27), local(2025, 11, 2)));
    EXPECT_EQ(currentAt(Period::week, local(2025, 10, 27)).prev(), TimeRange(Period::week, local(2025, 10, 20), local(2025, 10, 26)));
    // 30 March has only 23 hours, so going back 24 hours from midnight on the 31st would land at
    // 23:00 on the 29th and skip a date.
    EXPECT_EQ(currentAt(Period::day, local(2025, 3, 31)).prev().start(), local(2025, 3, 30));
    // 26 October has 25 hours, so adding 24 hours to its midnight would stay on the same date.
    EXPECT_EQ(currentAt(Period::day, local(2025, 10, 26)).next().start(), local(2025, 10, 27));
}

TEST(TimeRangeTest, ForwardStopsAtTheCurrentRange)
{
    // The last minute of a Sunday. The current week's end, 00:00 that day, has already passed, yet
    // the week must still count as current.
    const FakeClock clock(local(2025, 3, 30, 23, 59));
    for (Period period : kPeriods) {
        const TimeRange current = TimeRange::current(period, clock);
        EXPECT_TRUE(current.isNextInFuture(clock)) << current;
        // The range after the previous one is the current one. It has already begun, so stepping
        // forward into it stays allowed.
        EXPECT_FALSE(current.prev().isNextInFuture(clock)) << current;
    }
}

// The end is the last millisecond for each period here, so a week's pair differs from the
// TimeRange of the same week. In the UTC case, 23:30 on 30 March is 01:30 on the 31st in local
// summer time, which moves it to the next day's bucket.
TEST(TimeRangeTest, DateRangeOfTheBucketHoldingADate)
{
    using Range = std::pair<DateTime, DateTime>;
    // Sunday 30 March 2025 and Monday 31 March 2025, around the change to summer time.
    EXPECT_EQ(dateRangeForPeriod(local(2025, 3, 30, 15), Period::week), Range(local(2025, 3, 24), lastMillisecond(2025, 3, 30)));
    EXPECT_EQ(dateRangeForPeriod(local(2025, 3, 31), Period::week), Range(local(2025, 3, 31), lastMillisecond(2025, 4, 6)));
    EXPECT_EQ(dateRangeForPeriod(local(2025, 10, 26, 2, 30), Period::day), Range(local(2025, 10, 26), lastMillisecond(2025, 10, 26)));
    EXPECT_EQ(dateRangeForPeriod(local(2024, 2, 3, 8), Period::month), Range(local(2024, 2, 1), lastMillisecond(2024, 2, 29)));
    EXPECT_EQ(dateRangeForPeriod(local(2024, 7, 3), Period::year), Range(local(2024, 1, 1), lastMillisecond(2024, 12, 31)));
    // A UTC date is read as the local date it falls on.
    EXPECT_EQ(dateRangeForPeriod(DateTime::fromUtcParts(2025, 3, 30, 23, 30), Period::day).first, local(2025, 3, 31));
}

TEST(TimeRangeTest, PeriodBoundariesCountBackFromNow)
{
    using Range = std::pair<DateTime, DateTime>;
    const DateTime monday = local(2025, 3, 31, 10);
    // The last argument is how many periods to go back, with 0 for the one that holds the given
    // time. The second value is the start of the following period, so neighbouring pairs share a
    // boundary: week 1 ends on 31 March, where week 0 starts.
    EXPECT_EQ(periodBoundaries(monday, Period::week, 0), Range(local(2025, 3, 31), local(2025, 4, 7)));
    EXPECT_EQ(periodBoundaries(monday, Period::week, 1), Range(local(2025, 3, 24), local(2025, 3, 31)));
    EXPECT_EQ(periodBoundaries(monday, Period::day, 1), Range(local(2025, 3, 30), local(2025, 3, 31)));
    // Day 1 is the 25-hour Sunday, found by its date; going back 24 hours from midnight on the
    // 27th would give 01:00.
    EXPECT_EQ(periodBoundaries(local(2025, 10, 27, 9), Period::day, 1), Range(local(2025, 10, 26), local(2025, 10, 27)));
    // On a Sunday the current week started six days earlier.
    EXPECT_EQ(periodBoundaries(local(2025, 3, 30, 12), Period::week, 0).first, local(2025, 3, 24));
    // Six months before February is August of the year before.
    EXPECT_EQ(periodBoundaries(local(2025, 2, 14), Period::month, 6), Range(local(2024, 8, 1), local(2024, 9, 1)));
    EXPECT_EQ(periodBoundaries(local(2025, 2, 14), Period::year, 2), Range(local(2023, 1, 1), local(2024, 1, 1)));
}

TEST(TimeRangeTest, ValueEqualityHashAndText)
{
    const TimeRange week(Period::week, local(2025, 1, 6), local(2025, 1, 12));
    EXPECT_EQ(week, TimeRange(Period::week, local(2025, 1, 6), local(2025, 1, 12)));
    // The dates alone do not decide equality: the same two ends under another period make a
    // different range.
    EXPECT_NE(week, TimeRange(Period::month, local(2025, 1, 6), local(2025, 1, 12)));
    // The same instant in UTC is not equal to its local form, so ranges should be built from local
    // times if they are to be compared or used as keys.
    EXPECT_NE(week, TimeRange(Period::week, local(2025, 1, 6).toUtc(), local(2025, 1, 12)));
    // Equal ranges need equal hashes, or the set below could keep both copies of week.
    EXPECT_EQ(qHash(week), qHash(TimeRange(Period::week, local(2025, 1, 6), local(2025, 1, 12))));
    EXPECT_EQ(QSet<TimeRange>({week, week.next(), week}).size(), 2);
    EXPECT_EQ(week.toString(),
              "TimeRange(period: Period.week, start: 2025-01-06 00:00:00.000, end: 2025-01-12 00:00:00.000)");
    EXPECT_EQ(periodName(Period::month), "month");
}
