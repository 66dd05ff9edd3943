/*
 * Checks the fake Bluetooth central that other tests build on: how its scans start, end and list
 * devices. The timers are fake, so scan limits and the dropping of unseen devices happen inside
 * advance(), without real waiting. One listener keeps the reported lists and another counts the
 * scan ends.
 */
#include "foundation/fake_timers.h"
#include "support/event_loop.h"
#include "support/prentor/fake_ble_central.h"
#include "support/prentor/fake_niimbot_printer.h"

#include <gtest/gtest.h>

using namespace prentor;
using namespace std::chrono_literals;
using testsupport::FakeBleCentral;
using testsupport::FakeNiimbotPrinter;

// The repository's tests lean on the fake central's scans behaving as the real one's.
TEST(FakeBleCentralTest, TimedScansEndAtTheirLimitAndContinuousScansDropDevicesUnseenForFiveSeconds)
{
    auto timers = std::make_shared<foundation::FakeTimers>(
        std::make_shared<foundation::FakeClock>(foundation::DateTime::fromLocalParts(2026, 3, 1)));
    FakeBleCentral central(timers);
    auto printer = std::make_shared<FakeNiimbotPrinter>("AA:01", "B21-1");
    central.addPrinter(printer);
    central.addDevice({QStringLiteral("CC:02"), QStringLiteral("Speaker")});

    QList<BleScanResults> lists;
    int ends = 0;
    auto results = central.scanResults().listen(nullptr, [&](const BleScanResults &list) { lists.append(list); });
    auto ended = central.scanEnded().listen(nullptr, [&](const foundation::Unit &) { ++ends; });

    testsupport::await(central.startScan(15s));
    EXPECT_TRUE(central.isScanning());
    ASSERT_EQ(lists.last().size(), 2);
    timers->advance(15s);
    EXPECT_FALSE(central.isScanning());
    EXPECT_EQ(ends, 1);

    testsupport::await(central.startContinuousScan());
    // The speaker goes out of range at the start of this scan, so it is still listed after 4 s and
    // gone once 4 + 1 = 5 s have passed.
    central.setInRange(QStringLiteral("CC:02"), false);
    timers->advance(4s);
    EXPECT_EQ(lists.last().size(), 2);
    timers->advance(1s);
    ASSERT_EQ(lists.last().size(), 1);
    EXPECT_EQ(lists.last().first().device, printer->device());
    // A new scan ends the running one.
    testsupport::await(central.startScan(5s));
    // The count follows each way a scan can end: 1 for the time limit, 2 for being replaced, 3 for
    // stopScan().
    EXPECT_EQ(ends, 2);
    central.stopScan();
    EXPECT_EQ(ends, 3);

    central.setFailScanStart(true);
    // The failure travels inside the returned future and is thrown by await().
    EXPECT_THROW(testsupport::await(central.startScan(5s)), std::exception);
    results.cancel();
    ended.cancel();
}
