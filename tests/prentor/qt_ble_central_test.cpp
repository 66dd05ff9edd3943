/*
 * Runs the Bluetooth central on a machine without an adapter and expects each request to fail
 * quickly through its future. The timers are fake and the test never moves their clock, so a scan
 * that relied on its 15 second limit to end would hang here and be noticed.
 */
#include "prentor/qt_ble_central.h"

#include "foundation/fake_timers.h"
#include "foundation/first_value.h"
#include "support/event_loop.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace prentor;
using namespace std::chrono_literals;

// The test machines have no Bluetooth adapter: the central must say so and fail at once.
TEST(QtBleCentralTest, WithoutAnAdapterIsUnsupportedAndFailsScansAndConnectionsAtOnce)
{
    auto clock = std::make_shared<foundation::FakeClock>(foundation::DateTime::fromLocalParts(2026, 3, 1));
    auto timers = std::make_shared<foundation::FakeTimers>(clock);
    // Real time, unlike the fake clock above: it bounds the whole test.
    QElapsedTimer elapsed;
    elapsed.start();
    QtBleCentral central(timers);

    EXPECT_FALSE(testsupport::await(central.isSupported(), 5000));
    EXPECT_EQ(central.adapterState(), BleAdapterState::unavailable);
    EXPECT_EQ(testsupport::await(foundation::firstValue(central.adapterStateStream()), 5000), BleAdapterState::unavailable);

    QFuture<void> scan = central.startScan(15s);
    // The failure arrives through the event loop, so events are processed first; waitForFinished
    // on an unfinished future would block this thread.
    testsupport::processEventsUntil([&] { return scan.isFinished(); }, 5000);
    ASSERT_TRUE(scan.isFinished());
    EXPECT_THROW(scan.waitForFinished(), std::exception);
    EXPECT_FALSE(central.isScanning());
    QFuture<void> continuous = central.startContinuousScan();
    testsupport::processEventsUntil([&] { return continuous.isFinished(); }, 5000);
    EXPECT_THROW(continuous.waitForFinished(), std::exception);

    QFuture<std::shared_ptr<BleLink>> link = central.connect(QStringLiteral("AA:BB:CC:DD:EE:FF"));
    testsupport::processEventsUntil([&] { return link.isFinished(); }, 5000);
    ASSERT_TRUE(link.isFinished());
    EXPECT_THROW(link.waitForFinished(), std::exception);
    // Stopping with no scan running has to be harmless.
    central.stopScan();
    // Nothing was left waiting on a timer, and nothing took long.
    EXPECT_EQ(timers->pending(), 0);
    EXPECT_LT(elapsed.elapsed(), 5000);
}
