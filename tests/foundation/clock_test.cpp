#include "foundation/clock.h"
#include "foundation/fake_clock.h"
#include "support/qt_printers.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace foundation;

TEST(ClockTest, FakeClockTodayFollowsTheCalendarAcrossMidnight)
{
    FakeClock clock(DateTime::fromLocalParts(2026, 3, 29, 15));
    EXPECT_FALSE(clock.now().isUtc());
    EXPECT_EQ(clock.now(), DateTime::fromLocalParts(2026, 3, 29, 15));
    EXPECT_EQ(clock.nowUtc(), DateTime::fromUtcParts(2026, 3, 29, 13));
    EXPECT_EQ(clock.today(), DateTime::fromLocalParts(2026, 3, 29));

    clock.advanceSeconds(9 * 3600);
    EXPECT_EQ(clock.today(), DateTime::fromLocalParts(2026, 3, 30));
    clock.advanceMicroseconds(-1);
    EXPECT_EQ(clock.now(), DateTime::fromLocalParts(2026, 3, 29, 23, 59, 59, 999'999));

    // A UTC start is shown as local time.
    clock.set(DateTime::fromUtcParts(2026, 10, 24, 23, 30));
    EXPECT_EQ(clock.now(), DateTime::fromLocalParts(2026, 10, 25, 1, 30));
    EXPECT_EQ(clock.today(), DateTime::fromLocalParts(2026, 10, 25));
}

TEST(ClockTest, SystemClockReadsTheCurrentTime)
{
    const std::shared_ptr<Clock> clock = Clock::system();
    EXPECT_EQ(clock, Clock::system());
    const DateTime now = clock->now();
    EXPECT_FALSE(now.isUtc());
    EXPECT_LT(std::abs(now.millisecondsSinceEpoch() - QDateTime::currentMSecsSinceEpoch()), 60'000);
    EXPECT_EQ(clock->today(), now.startOfDay());
}
