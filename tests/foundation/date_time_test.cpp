#include "foundation/date_time.h"
#include "support/date_time_parts.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace foundation;
using testsupport::local;
using testsupport::utc;

namespace {

constexpr std::int64_t kHour = DateTime::kMicrosPerHour;

} // namespace

// The tests run under TZ=Europe/Prague: CET (+01:00) in winter, CEST (+02:00) in summer, clocks
// forward on 2026-03-29 at 02:00 and back on 2026-10-25 at 03:00.

TEST(DateTimeTest, EqualityTakesTheMarkOrderingOnlyTheInstant)
{
    const DateTime u = utc(2024, 6, 1, 8);
    const DateTime l = u.toLocal();
    EXPECT_NE(u, l);
    EXPECT_TRUE(u.isAtSameMomentAs(l));
    EXPECT_FALSE(u < l);
    EXPECT_FALSE(l < u);
    EXPECT_EQ(l.toUtc(), u);
    EXPECT_EQ(l, local(2024, 6, 1, 10));
    EXPECT_LT(u, u.addMicroseconds(1));
    EXPECT_TRUE(u.isBefore(l.addMicroseconds(1)));
    EXPECT_EQ(DateTime(), DateTime::fromMicrosecondsSinceEpoch(0, true));
}

TEST(DateTimeTest, PartsOfInstantsAroundAndBeforeTheEpoch)
{
    const DateTime justBefore = DateTime::fromMicrosecondsSinceEpoch(-1, true);
    EXPECT_EQ(justBefore.parts(), (DateTimeParts{1969, 12, 31, 23, 59, 59, 999'999}));
    EXPECT_EQ(justBefore.weekday(), 3); // Wednesday
    EXPECT_EQ(justBefore.millisecondsSinceEpoch(), -1);
    EXPECT_EQ(DateTime::fromMicrosecondsSinceEpoch(-500, true).millisecondsSinceEpoch(), -1);
    EXPECT_EQ(DateTime::fromMicrosecondsSinceEpoch(1500, true).millisecondsSinceEpoch(), 1);
    EXPECT_EQ(utc(1969, 12, 31, 23, 59, 59, 999'999), justBefore);

    // Local time before 1970: CET without daylight saving in 1965.
    const DateTime sixties = local(1965, 7, 1, 12, 0, 0, 250);
    EXPECT_EQ(sixties.toUtc(), utc(1965, 7, 1, 11, 0, 0, 250));
    EXPECT_EQ(sixties.parts(), (DateTimeParts{1965, 7, 1, 12, 0, 0, 250}));
    EXPECT_EQ(utc(1600, 2, 29).parts(), (DateTimeParts{1600, 2, 29, 0, 0, 0, 0}));
    EXPECT_EQ(utc(1600, 2, 29).weekday(), 2); // Tuesday
}

TEST(DateTimeTest, PartsRollOverLikeACalendar)
{
    EXPECT_EQ(local(2024, 13, 1), local(2025, 1, 1));
    EXPECT_EQ(local(2024, 3, 0), local(2024, 2, 29));
    EXPECT_EQ(local(2025, 0, 31), local(2024, 12, 31));
    EXPECT_EQ(utc(2024, 1, 1, 24), utc(2024, 1, 2));
    EXPECT_EQ(utc(2024, 1, 1, 0, 0, 0, -1), utc(2023, 12, 31, 23, 59, 59, 999'999));
}

TEST(DateTimeTest, LocalWallTimesAtDaylightSavingChanges)
{
    // Skipped hour: 02:30 on the spring day is read with winter time, showing 03:30 summer time.
    const DateTime skipped = local(2026, 3, 29, 2, 30);
    EXPECT_EQ(skipped.toUtc(), utc(2026, 3, 29, 1, 30));
    EXPECT_EQ(skipped.hour(), 3);

    // Repeated hour: 02:30 on the autumn day is the first of the two.
    const DateTime repeated = local(2026, 10, 25, 2, 30);
    EXPECT_EQ(repeated.toUtc(), utc(2026, 10, 25, 0, 30));
    EXPECT_EQ(repeated.offsetFromUtcSeconds(), 7200);
    const DateTime second = repeated.addMicroseconds(kHour);
    EXPECT_EQ(second.parts(), repeated.parts());
    EXPECT_EQ(second.offsetFromUtcSeconds(), 3600);
}

TEST(DateTimeTest, DayBoundariesOnDaylightSavingDays)
{
    struct Case {
        const char *name;
        DateTime within;
        DateTime midnightUtc;  // local 00:00 of that day
        DateTime endOfDayUtc;  // local 23:59:59.999999 of that day
        DateTime nextMidnightUtc;
        std::int64_t dayLength;
    };
    const Case cases[] = {
        {"spring", local(2026, 3, 29, 15), utc(2026, 3, 28, 23), utc(2026, 3, 29, 21, 59, 59, 999'999),
         utc(2026, 3, 29, 22), 23 * kHour},
        {"autumn", local(2026, 10, 25, 15), utc(2026, 10, 24, 22), utc(2026, 10, 25, 22, 59, 59, 999'999),
         utc(2026, 10, 25, 23), 25 * kHour},
        {"plain winter day", local(2026, 1, 15, 9), utc(2026, 1, 14, 23), utc(2026, 1, 15, 22, 59, 59, 999'999),
         utc(2026, 1, 15, 23), 24 * kHour},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DateTime midnight = c.within.startOfDay();
        EXPECT_EQ(midnight, c.midnightUtc.toLocal());
        EXPECT_EQ(c.within.endOfDay(), c.endOfDayUtc.toLocal());
        EXPECT_EQ(midnight.endOfDay(), c.endOfDayUtc.toLocal());
        // One calendar day on is the next midnight, not 24 hours on.
        const DateTime next = midnight.addDays(1);
        EXPECT_EQ(next, c.nextMidnightUtc.toLocal());
        EXPECT_EQ(next.hour(), 0);
        EXPECT_EQ(midnight.microsecondsTo(next), c.dayLength);
        EXPECT_EQ(next.addDays(-1), midnight);
        EXPECT_EQ(next.startOfDay(), next);
    }
    // Elapsed days are 24 hours each: a day back from the midnight after the spring change is
    // 23:00 of the day before it.
    EXPECT_EQ(local(2026, 3, 30).addSeconds(-86'400), local(2026, 3, 28, 23));
}

TEST(DateTimeTest, DayBoundariesReadTheDateInTheValuesOwnZoneAndAreLocal)
{
    // 23:30 UTC on 28 March is already 00:30 local on 29 March; its own date is the 28th.
    const DateTime lateUtc = utc(2026, 3, 28, 23, 30);
    EXPECT_EQ(lateUtc.startOfDay(), local(2026, 3, 28));
    EXPECT_EQ(lateUtc.endOfDay(), local(2026, 3, 28, 23, 59, 59, 999'999));
    EXPECT_FALSE(lateUtc.endOfDay().isUtc());
    EXPECT_EQ(lateUtc.toLocal().startOfDay(), local(2026, 3, 29));
    EXPECT_EQ(local(2024, 12, 31, 8, 15).endOfDay(), local(2024, 12, 31, 23, 59, 59, 999'999));
}

// Days between dates are steps of the calendar, whatever the length of the nights between them.
TEST(DateTimeTest, CalendarDaysCountDateStepsInEachValuesZone)
{
    EXPECT_EQ(DateTime::fromLocalParts(2024, 3, 30, 23).calendarDaysTo(DateTime::fromLocalParts(2024, 4, 1)), 2);
    EXPECT_EQ(DateTime::fromLocalParts(2024, 10, 27, 23, 59).calendarDaysTo(DateTime::fromLocalParts(2024, 10, 26)), -1);
    EXPECT_EQ(DateTime::fromLocalParts(2024, 3, 1).calendarDaysTo(DateTime::fromLocalParts(2024, 6, 1, 23, 59)), 92);
    // 23:30 UTC on 31 December is already 1 January in Prague.
    EXPECT_EQ(DateTime::fromUtcParts(2024, 12, 31, 23, 30).calendarDaysTo(DateTime::fromUtcParts(2024, 12, 31, 23, 30).toLocal()), 1);
}

TEST(DateTimeTest, WeeksStartOnMondayAndMonthsOnTheFirst)
{
    EXPECT_EQ(local(2026, 3, 29, 15).startOfWeek(), local(2026, 3, 23));    // Sunday
    EXPECT_EQ(local(2026, 3, 23, 0, 0, 1).startOfWeek(), local(2026, 3, 23)); // Monday
    EXPECT_EQ(local(2026, 4, 1, 12).startOfWeek(), local(2026, 3, 30));     // week after the change
    EXPECT_EQ(local(2026, 1, 1).startOfWeek(), local(2025, 12, 29));        // across a year
    EXPECT_EQ(local(2026, 3, 29).weekday(), 7);
    EXPECT_EQ(local(2026, 3, 31, 23, 59).startOfMonth(), local(2026, 3, 1));
    EXPECT_EQ(local(2026, 10, 25, 12).startOfMonth(), local(2026, 10, 1));
}

TEST(DateTimeTest, CalendarMonthsAndYearsKeepTheWallClockAndClampTheDay)
{
    EXPECT_EQ(local(2024, 1, 31, 10).addMonths(1), local(2024, 2, 29, 10));
    EXPECT_EQ(local(2023, 1, 31).addMonths(1), local(2023, 2, 28));
    EXPECT_EQ(local(2024, 3, 31).addMonths(-1), local(2024, 2, 29));
    EXPECT_EQ(local(2024, 11, 15).addMonths(14), local(2026, 1, 15));
    EXPECT_EQ(local(2024, 2, 29).addYears(1), local(2025, 2, 28));
    EXPECT_EQ(local(2026, 2, 28, 12).addMonths(1), local(2026, 3, 28, 12)); // winter to summer time
    EXPECT_EQ(utc(2026, 3, 28, 12).addDays(1), utc(2026, 3, 29, 12));
    EXPECT_TRUE(utc(2026, 3, 28).addMonths(1).isUtc());
}

TEST(DateTimeTest, ConvertsToAndFromQDateTime)
{
    const QDateTime qtLocal(QDate(2026, 3, 29), QTime(3, 15), Qt::LocalTime);
    EXPECT_EQ(DateTime::fromQDateTime(qtLocal), local(2026, 3, 29, 3, 15));
    const QDateTime qtUtc(QDate(1950, 5, 6), QTime(7, 8, 9, 10), Qt::UTC);
    EXPECT_EQ(DateTime::fromQDateTime(qtUtc), utc(1950, 5, 6, 7, 8, 9, 10'000));
    EXPECT_EQ(DateTime::fromQDateTime(QDateTime()), std::nullopt);

    const QDateTime back = local(2026, 10, 25, 12, 0, 0, 123'999).toQDateTime();
    EXPECT_EQ(back.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(back, QDateTime(QDate(2026, 10, 25), QTime(12, 0, 0, 123), Qt::LocalTime));
    EXPECT_EQ(DateTime::fromMicrosecondsSinceEpoch(-1, true).toQDateTime().toMSecsSinceEpoch(), -1);
    EXPECT_EQ(utc(2024, 1, 1).toQDateTime().timeSpec(), Qt::UTC);
}
