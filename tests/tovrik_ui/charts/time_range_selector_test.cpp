/*
 * Tests how time ranges are stepped and named in English and Czech, and how the navigator and the
 * period selector report a new range. The helpers build ranges from fixed local dates, step them
 * and collect the labels, so one expected list checks stepping and formatting together. The widget
 * tests take the current range from the fixture's clock, send clicks or option taps, and compare
 * the ranges handed to the callback. Dates are local, so the daylight saving cases depend on the
 * time zone the process runs in.
 */
#include "support/screen/screen_test.h"

#include "foundation/fake_clock.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/time_range_selector/period_time_range_selector.h"
#include "tovrik_ui/time_range_selector/time_range_formatting.h"
#include "tovrik_ui/time_range_selector/time_range_navigator.h"

#include <QTest>

using namespace tovrik_ui;
using foundation::DateTime;
using foundation::Period;
using foundation::TimeRange;

namespace {

DateTime local(int year, int month, int day, int hour = 0) { return DateTime::fromLocalParts(year, month, day, hour); }

TimeRange dayOf(int year, int month, int day) { return TimeRange::current(Period::day, foundation::FakeClock(local(year, month, day, 12))); }
// The given date need not be the first day of the range: a clock at noon on Wednesday, March 26
// gives the week that starts on Monday, March 24. Noon also keeps the moment well away from the
// hour at which clocks change.
TimeRange weekOf(int year, int month, int day) { return TimeRange::current(Period::week, foundation::FakeClock(local(year, month, day, 12))); }

// Formats the starting range and then one range per step, so the list has one entry more than the
// steps. The sign gives the direction: March 31 with -2 yields the labels of March 31, 30 and 29.
QStringList labels(TimeRange range, int steps, const QString &locale)
{
    QStringList out{TimeRangeFormatting::format(range, locale)};
    for (int i = 0; i < std::abs(steps); ++i) {
        // Steps have to follow the calendar. Adding a fixed 24 hours to midnight on March 30, a
        // day of 23 hours, gives 01:00 on March 31; on October 26, a day of 25 hours, it gives
        // 23:00 on the same day, which would then be named twice.
        range = steps > 0 ? range.next() : range.prev();
        // Every step lands on a local midnight.
        EXPECT_EQ(range.start(), range.start().startOfDay()) << range;
        out.append(TimeRangeFormatting::format(range, locale));
    }
    return out;
}

UiText periodLabel(Period p)
{
    switch (p) {
    case Period::day:
        return QStringLiteral("Day");
    case Period::week:
        return QStringLiteral("Week");
    case Period::month:
        return QStringLiteral("Month");
    case Period::year:
        return QStringLiteral("Year");
    }
    // Reached only by a value outside the four cases. Leaving out a default lets the compiler warn
    // when an enumerator is not handled.
    return {};
}

class TimeRangeSelectorTest : public testsupport::ScreenTest {};

// Under TZ=Europe/Prague: clocks go forward on Sunday 30 March 2025 and back on Sunday 26 October.
TEST_F(TimeRangeSelectorTest, DayAndWeekStepsAcrossDaylightSavingChangesNameTheRightDays)
{
    struct Case {
        const char *name;
        TimeRange from;
        int steps;
        // Both lists begin with the label of the starting range itself, before any step.
        QStringList english, czech;
    };
    // Both clock changes are crossed forwards and backwards, by days and by weeks. The short or
    // long day is the Sunday that ends its week, where an end that is an hour off could name the
    // neighbouring day.
    const Case cases[] = {
        {"days into summer time", dayOf(2025, 3, 29), 2, {"Sat, Mar 29", "Sun, Mar 30", "Mon, Mar 31"}, {"so 29. 3.", "ne 30. 3.", "po 31. 3."}},
        {"days back out of it", dayOf(2025, 3, 31), -2, {"Mon, Mar 31", "Sun, Mar 30", "Sat, Mar 29"}, {"po 31. 3.", "ne 30. 3.", "so 29. 3."}},
        {"days into winter time", dayOf(2025, 10, 25), 2, {"Sat, Oct 25", "Sun, Oct 26", "Mon, Oct 27"}, {"so 25. 10.", "ne 26. 10.", "po 27. 10."}},
        {"days back", dayOf(2025, 10, 27), -2, {"Mon, Oct 27", "Sun, Oct 26", "Sat, Oct 25"}, {"po 27. 10.", "ne 26. 10.", "so 25. 10."}},
        {"week into summer time", weekOf(2025, 3, 26), 1, {"Mon, Mar 24 - Sun, Mar 30", "Mon, Mar 31 - Sun, Apr 6"},
         {"po 24. 3. - ne 30. 3.", "po 31. 3. - ne 6. 4."}},
        {"week back", weekOf(2025, 4, 2), -1, {"Mon, Mar 31 - Sun, Apr 6", "Mon, Mar 24 - Sun, Mar 30"},
         {"po 31. 3. - ne 6. 4.", "po 24. 3. - ne 30. 3."}},
        {"week into winter time", weekOf(2025, 10, 22), 1, {"Mon, Oct 20 - Sun, Oct 26", "Mon, Oct 27 - Sun, Nov 2"},
         {"po 20. 10. - ne 26. 10.", "po 27. 10. - ne 2. 11."}},
        {"week back", weekOf(2025, 10, 29), -1, {"Mon, Oct 27 - Sun, Nov 2", "Mon, Oct 20 - Sun, Oct 26"},
         {"po 27. 10. - ne 2. 11.", "po 20. 10. - ne 26. 10."}},
    };
    // The range is walked once per language, so a failed midnight check inside labels() is
    // reported twice for a case.
    for (const Case &c : cases) {
        EXPECT_EQ(labels(c.from, c.steps, QStringLiteral("en")), c.english) << c.name;
        EXPECT_EQ(labels(c.from, c.steps, QStringLiteral("cs")), c.czech) << c.name;
    }
}

TEST_F(TimeRangeSelectorTest, RangeAndBucketLabels)
{
    // One fixed moment serves the four periods, so the expected ranges are the day, week, month
    // and year around January 8.
    const foundation::FakeClock january(local(2025, 1, 8, 9)); // a Wednesday
    struct Case {
        Period period;
        // The range label names the current range, the bucket label the period that begins at a
        // given date, January 6 below. For a day that is the Monday itself, for a week it runs to
        // January 12. Day and week buckets carry the year, while the matching range labels leave
        // it out.
        const char *range, *bucket, *czechRange, *czechBucket;
    };
    const Case cases[] = {
        {Period::day, "Wed, Jan 8", "Mon, Jan 6, 2025", "st 8. 1.", "po, 6. 1. 2025"},
        {Period::week, "Mon, Jan 6 - Sun, Jan 12", "Jan 6, 2025 - Jan 12, 2025", "po 6. 1. - ne 12. 1.", "6. 1. 2025 - 12. 1. 2025"},
        {Period::month, "Jan 2025", "Jan 2025", "leden 2025", "leden 2025"},
        {Period::year, "2025", "2025", "2025", "2025"},
    };
    for (const Case &c : cases) {
        const TimeRange range = TimeRange::current(c.period, january);
        EXPECT_EQ(TimeRangeFormatting::format(range, QStringLiteral("en")), c.range);
        EXPECT_EQ(TimeRangeFormatting::format(range, QStringLiteral("cs")), c.czechRange);
        EXPECT_EQ(DateTimeRangeFormatting::formatForPeriod(local(2025, 1, 6), c.period, QStringLiteral("en")), c.bucket);
        EXPECT_EQ(DateTimeRangeFormatting::formatForPeriod(local(2025, 1, 6), c.period, QStringLiteral("cs")), c.czechBucket);
    }
    // A week bucket across the October change still ends on its Sunday.
    EXPECT_EQ(DateTimeRangeFormatting::formatForPeriod(local(2025, 10, 20), Period::week, QStringLiteral("en")),
              "Oct 20, 2025 - Oct 26, 2025");
}

TEST_F(TimeRangeSelectorTest, ForwardArrowStopsAtTheCurrentRange)
{
    for (Period period : foundation::kPeriods) {
        QList<TimeRange> changes;
        const TimeRange current = TimeRange::current(period, *clock);
        auto *nav = mount(new TimeRangeNavigator(current, [&](const TimeRange &r) { changes.append(r); }, QStringLiteral("en"), clock));
        // At the current range the forward arrow is off in several ways that have to agree: the
        // navigator's own answer, no tap handler and the disabled colour. The click then shows
        // that nothing is reported.
        EXPECT_FALSE(nav->canGoForward()) << int(period);
        EXPECT_FALSE(nav->forwardButton()->hasTap());
        EXPECT_EQ(nav->forwardButton()->iconColor(), lightColorScheme().textDisabled);
        QTest::mouseClick(nav->forwardButton(), Qt::LeftButton);
        EXPECT_TRUE(changes.isEmpty());

        QTest::mouseClick(nav->backButton(), Qt::LeftButton);
        ASSERT_EQ(changes.size(), 1);
        EXPECT_EQ(changes[0], current.prev());
        // Hands the reported range back to the navigator. It now stands one step before the
        // current range, so forward opens up again.
        nav->setTimeRange(changes[0]);
        settle();
        EXPECT_TRUE(nav->canGoForward());
        EXPECT_NE(nav->forwardButton()->iconColor(), lightColorScheme().textDisabled);
        QTest::mouseClick(nav->forwardButton(), Qt::LeftButton);
        ASSERT_EQ(changes.size(), 2);
        // Back and then forward must return to an equal range, for each period.
        EXPECT_EQ(changes[1], current);
        // The callback refers to changes, which lives for one turn of the loop, so the navigator
        // is deleted before the list goes.
        delete nav;
    }
}

TEST_F(TimeRangeSelectorTest, ChoosingAnotherPeriodStartsAtItsCurrentRange)
{
    QList<TimeRange> changes;
    // Starts from a past week on purpose: switching to months must report the month that is
    // current by the clock, not a step back from it.
    const TimeRange lastWeek = TimeRange::current(Period::week, *clock).prev();
    auto *selector = mount(new PeriodTimeRangeSelector(lastWeek, [&](const TimeRange &r) { changes.append(r); }, periodLabel,
                                                       QList<Period>(foundation::kPeriods.begin(), foundation::kPeriods.end()),
                                                       QStringLiteral("en"), clock));
    // The options follow the order of the list passed in, so here index 1 is the week and index 2
    // the month.
    EXPECT_EQ(selector->periodSelector()->selectedIndex(), 1);
    EXPECT_EQ(selector->periodSelector()->optionText(2), "Month");
    selector->periodSelector()->tapOption(1); // the same period: nothing
    EXPECT_TRUE(changes.isEmpty());
    selector->periodSelector()->tapOption(2);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0], TimeRange::current(Period::month, *clock));
    // The navigator sits 16 under the period selector.
    EXPECT_EQ(selector->navigator()->y(), selector->periodSelector()->geometry().bottom() + 1 + 16);
}

TEST_F(TimeRangeSelectorTest, Screenshot)
{
    const auto all = QList<Period>(foundation::kPeriods.begin(), foundation::kPeriods.end());
    // Shows the current week with its forward arrow off, then the previous month in Czech with the
    // arrow on, and last a navigator alone on March 30, the 23-hour day. The callbacks are empty
    // because nothing is tapped.
    mount(new PeriodTimeRangeSelector(TimeRange::current(Period::week, *clock), {}, periodLabel, all, QStringLiteral("en"), clock));
    mount(new PeriodTimeRangeSelector(TimeRange::current(Period::month, *clock).prev(), {}, periodLabel, all, QStringLiteral("cs"), clock));
    mount(new TimeRangeNavigator(dayOf(2025, 3, 30), {}, QStringLiteral("cs"), clock));
    shoot("time_range_selector");
}

} // namespace
