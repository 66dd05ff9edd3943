/*
 * Checks the clocks and the fake timers that let tests move time by hand. A FakeClock is set to an
 * instant and answers with local time, UTC and the current local day; FakeTimers is built on such
 * a clock and runs callbacks as advance() is called.
 */
#include "foundation/fake_timers.h"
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

    // Nine hours after 15:00 is exactly midnight, which already belongs to the 30th; one
    // microsecond back is the last instant of the 29th.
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

// A cancelled fake timer lets go of its callback at once (and of what that holds, the timers
// included); a callback may cancel its own timer while it runs.
TEST(FakeTimers, ACancelledTimerLetsGoOfItsCallback)
{
    auto timers = std::make_shared<FakeTimers>(std::make_shared<FakeClock>(DateTime::fromUtcParts(2026, 1, 1)));
    QObject context;
    auto handle = std::make_shared<TimerHandle>();
    int runs = 0;
    *handle = timers->periodic(std::chrono::milliseconds(10), &context, [&runs, handle] {
        ++runs;
        handle->cancel();
    });
    // 25 ms would cover two periods of 10 ms, so a single run shows that cancelling inside the
    // first call stopped the second.
    timers->advance(std::chrono::milliseconds(25));
    EXPECT_EQ(runs, 1);

    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watched = held;
    const TimerHandle waiting = timers->singleShot(std::chrono::milliseconds(10), &context, [held, timers] { ++*held; });
    // From here the callback owns the last reference to the int, so its expiry shows that cancel()
    // destroyed the callback and did not merely disable it.
    held.reset();
    waiting.cancel();
    EXPECT_TRUE(watched.expired());
}
