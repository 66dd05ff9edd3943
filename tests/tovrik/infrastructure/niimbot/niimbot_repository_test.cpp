// The label-printer repository over the fake central and printer, on fake timers.
#include "tovrik/infrastructure/niimbot/niimbot_repository_impl.h"

#include "tovrik/domain/errors/ble_error.h"

#include "prentor/client/niimbot_bluetooth_client.h"
#include "support/fake_timer_steps.h"
#include "support/platform/fake_platform_services.h"
#include "support/prentor/fake_ble_central.h"
#include "support/prentor/fake_niimbot_printer.h"

#include <QImage>

using namespace testsupport;
using namespace tovrik;
using namespace std::chrono_literals;

namespace {

template <typename T>
bool failsWith(QFuture<T> future, const char *name)
{
    try {
        future.waitForFinished();
    } catch (const BleError &error) {
        return error.toString() == QLatin1String(name);
    } catch (...) {
    }
    return false;
}

class NiimbotRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        foundation::LoggerSettings quiet;
        quiet.useConsoleLogs = false;
        logger = std::make_shared<foundation::Logger>(quiet);
        central->addPrinter(b1);
        repository = std::make_unique<NiimbotRepositoryImpl>(logger, central, permissions, timers);
        statusWatch = repository->autoReconnectStateStream().listen(nullptr, [this](const AutoReconnectStatus &s) { statuses << enumName(s); });
        flagWatch = repository->connectionStateStream().listen(nullptr, [this](const bool &connected) { flags << connected; });
    }
    void TearDown() override
    {
        statusWatch.cancel();
        flagWatch.cancel();
        repository.reset();
    }

    void advance(std::chrono::milliseconds duration, std::chrono::milliseconds step = 250ms) { advanceInSteps(*timers, duration, step); }
    template <typename T>
    QFuture<T> settled(QFuture<T> future, std::chrono::milliseconds within = 20s)
    {
        for (auto waited = 0ms; !future.isFinished() && waited < within; waited += 250ms)
            advance(250ms);
        EXPECT_TRUE(future.isFinished());
        return future;
    }
    QStringList logLines(const QString &prefix) const
    {
        QStringList lines;
        for (const auto &record : logger->history()) {
            if (record.message.startsWith(prefix))
                lines << record.message;
        }
        return lines;
    }

    std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>(foundation::DateTime::fromLocalParts(2026, 3, 1, 9));
    std::shared_ptr<foundation::FakeTimers> timers = std::make_shared<foundation::FakeTimers>(clock);
    std::shared_ptr<FakeBleCentral> central = std::make_shared<FakeBleCentral>(timers);
    std::shared_ptr<platformfakes::FakePermissions> permissions = std::make_shared<platformfakes::FakePermissions>();
    std::shared_ptr<FakeNiimbotPrinter> b1 = std::make_shared<FakeNiimbotPrinter>("AA:00:01", "B1-G419", 4096);
    foundation::LoggerPtr logger;
    std::unique_ptr<NiimbotRepositoryImpl> repository;
    foundation::Subscription statusWatch, flagWatch;
    QStringList statuses;
    QList<bool> flags;
};

TEST_F(NiimbotRepositoryTest, ReconnectionWaitsTwoToOneThousandTwentyFourSecondsThenFails)
{
    central->setInRange(b1->device().id, false);
    repository->enableAutoReconnect(b1->device().id);
    advance(2300s, 1s);
    QStringList delays;
    for (const QString &line : logLines("NiimbotRepository: Auto-reconnect attempt "))
        delays << line.section(QStringLiteral("backoff "), 1);
    EXPECT_EQ(delays, QStringList({"2s", "4s", "8s", "16s", "32s", "64s", "128s", "256s", "512s", "1024s"}));
    EXPECT_EQ(central->timedScans().size(), 10);
    EXPECT_EQ(central->timedScans().value(0), 15s);
    EXPECT_EQ(statuses.last(), "failed");
    EXPECT_EQ(logLines("NiimbotRepository: Max reconnect attempts reached").size(), 1);
    advance(3000s, 10s);
    EXPECT_EQ(central->timedScans().size(), 10);

    // Reset starts again with the first delay; now the printer is back and connects.
    central->setInRange(b1->device().id, true);
    repository->resetAutoReconnect();
    advance(1900ms);
    EXPECT_EQ(central->timedScans().size(), 10);
    advance(10s);
    // Its scan, and the listing of the connection.
    EXPECT_EQ(central->timedScans().size(), 12);
    EXPECT_EQ(statuses.mid(statuses.size() - 4), QStringList({"idle", "scanning", "connecting", "connected"}));
    EXPECT_EQ(flags.last(), true);
    EXPECT_EQ(repository->connectedDevice()->id, b1->device().id);
}

TEST_F(NiimbotRepositoryTest, WithoutAStoredPrinterNothingIsScheduled)
{
    repository->setupAutoReconnectFromStream(foundation::Stream<std::optional<QString>>::value(std::nullopt));
    advance(60s, 1s);
    EXPECT_EQ(statuses, QStringList({"disabled", "disabled"}));
    EXPECT_TRUE(central->timedScans().isEmpty());
    EXPECT_EQ(logLines("NiimbotRepository: lastConnectedDeviceId stream emitted: "),
              QStringList({"NiimbotRepository: lastConnectedDeviceId stream emitted: null"}));
}

TEST_F(NiimbotRepositoryTest, ConnectsOnlyToAListedPrinterAndConnectingTwiceWorks)
{
    EXPECT_TRUE(failsWith(settled(repository->connect("FF:FF:FF")), "BleConnectionFailedError"));
    EXPECT_TRUE(central->connectRequests().isEmpty());

    settled(repository->connect(b1->device().id)).waitForFinished();
    EXPECT_EQ(flags, QList<bool>({false, true}));
    // A later listener hears the latest value first.
    QList<bool> late;
    auto lateWatch = repository->connectionStateStream().listen(nullptr, [&](const bool &c) { late << c; });
    EXPECT_EQ(late, QList<bool>({true}));
    lateWatch.cancel();

    // Again while connected, and again after disconnecting.
    settled(repository->connect(b1->device().id)).waitForFinished();
    settled(repository->disconnect()).waitForFinished();
    EXPECT_EQ(repository->connectedDevice(), std::nullopt);
    settled(repository->connect(b1->device().id)).waitForFinished();
    EXPECT_EQ(b1->connections(), 3);
    EXPECT_TRUE(b1->isConnected());
    EXPECT_EQ(flags, QList<bool>({false, true, true, false, true}));
    // Only the manual disconnection turned the flag false: no reconnection was started.
    EXPECT_TRUE(logLines("NiimbotRepository: Auto-reconnect attempt").isEmpty());
}

TEST_F(NiimbotRepositoryTest, ARefusingPrinterFailsWithConnectionFailed)
{
    b1->setRefuseConnection(true);
    EXPECT_TRUE(failsWith(settled(repository->connect(b1->device().id)), "BleConnectionFailedError"));
    EXPECT_EQ(logLines("NiimbotRepository.connect FAILED").size(), 1);
    EXPECT_EQ(flags, QList<bool>({false}));
}

TEST_F(NiimbotRepositoryTest, ADroppedLinkEmptiesTheSlotAndReconnects)
{
    repository->enableAutoReconnect(b1->device().id);
    advance(20s);
    ASSERT_EQ(statuses.last(), "connected");
    const int scans = central->timedScans().size();
    b1->dropLink();
    advance(500ms);
    EXPECT_EQ(flags.last(), false);
    EXPECT_EQ(repository->connectedDevice(), std::nullopt);
    EXPECT_TRUE(failsWith(repository->printLabel("TOV-1", LabelSize::small, QImage(320, 240, QImage::Format_Grayscale8)),
                          "BlePrinterNotConnectedError"));
    EXPECT_EQ(statuses.last(), "idle");
    advance(20s);
    // A scan for the printer, and the connection's own listing.
    EXPECT_EQ(central->timedScans().size(), scans + 2);
    EXPECT_EQ(statuses.last(), "connected");
    EXPECT_EQ(flags.last(), true);
    EXPECT_EQ(b1->connections(), 2);
}

TEST_F(NiimbotRepositoryTest, PrintingNeedsAConnectedPrinterAndSendsOneLabelPerCall)
{
    QImage label(320, 240, QImage::Format_Grayscale8);
    label.fill(Qt::white);
    EXPECT_TRUE(failsWith(repository->printLabel("TOV-0007", LabelSize::small, label), "BlePrinterNotConnectedError"));
    EXPECT_EQ(logLines("NiimbotRepository.printLabel("), QStringList({"NiimbotRepository.printLabel(itemId: TOV-0007, 40x30mm)"}));

    settled(repository->connect(b1->device().id)).waitForFinished();
    settled(repository->printLabel("TOV-0007", LabelSize::small, label)).waitForFinished();
    settled(repository->printLabel("TOV-0008", LabelSize::small, label)).waitForFinished();
    EXPECT_EQ(b1->printedLabels().size(), 2);
}

TEST_F(NiimbotRepositoryTest, ScansKeepThePrintersAndTheAllDevicesListKeepsNamedDevices)
{
    central->addDevice({"CC:00:01", "Sluchátka"});
    central->addDevice({"CC:00:02", ""});
    QList<QList<NiimbotDevice>> printers;
    bool ended = false;
    auto scan = repository->scanForDevices().listen(nullptr, [&](const QList<NiimbotDevice> &d) { printers << d; }, {}, [&] { ended = true; });
    QList<NiimbotDevice> all;
    auto allScan = repository->watchAllNearbyBleDevices().listen(nullptr, [&](const QList<NiimbotDevice> &d) { all = d; });
    advance(5s);
    ASSERT_FALSE(printers.isEmpty());
    EXPECT_EQ(printers.last().size(), 1);
    EXPECT_EQ(printers.last().value(0).name, "B1-G419");
    EXPECT_EQ(all.size(), 2);
    EXPECT_FALSE(ended);
    advance(11s);
    EXPECT_TRUE(ended);
    EXPECT_EQ(logLines("Scan completed, found "), QStringList({"Scan completed, found 1 NIIMBOT devices"}));
    allScan.cancel();

    // The continuous scan stops the central's scan when its listener leaves.
    auto nearby = repository->watchNearbyDevices().listen(nullptr, [](const QList<NiimbotDevice> &) {});
    advance(1s);
    EXPECT_EQ(central->continuousScans(), 1);
    EXPECT_TRUE(central->isScanning());
    nearby.cancel();
    EXPECT_FALSE(central->isScanning());

    // A timed scan (a reconnection's) replacing a continuous one ends that one's output, not its own.
    bool nearbyEnded = false, timedEnded = false;
    auto replaced = repository->watchNearbyDevices().listen(nullptr, [](const QList<NiimbotDevice> &) {}, {}, [&] { nearbyEnded = true; });
    advance(1s);
    auto timed = repository->scanForDevices().listen(nullptr, [](const QList<NiimbotDevice> &) {}, {}, [&] { timedEnded = true; });
    advance(1s);
    EXPECT_TRUE(nearbyEnded);
    EXPECT_FALSE(timedEnded);
    advance(15s);
    EXPECT_TRUE(timedEnded);
}

TEST_F(NiimbotRepositoryTest, SupportAndPermissionsAnswerFalseRatherThanFail)
{
    central->setSupportFails(true);
    EXPECT_FALSE(await(repository->isBluetoothSupported()));
    EXPECT_EQ(logLines("NiimbotRepository.isBluetoothSupported: false").size(), 1);

    using P = PermissionStatus;
    struct Case {
        P scan, connect, location;
        bool granted;
    };
    const QList<Case> cases{{P::granted, P::granted, P::granted, true},
                            {P::granted, P::granted, P::limited, true},
                            {P::granted, P::denied, P::granted, false},
                            {P::limited, P::granted, P::granted, false},
                            {P::granted, P::granted, P::permanentlyDenied, false}};
    for (const Case &c : cases) {
        permissions->statuses = {{Permission::bluetoothScan, c.scan}, {Permission::bluetoothConnect, c.connect}, {Permission::locationWhenInUse, c.location}};
        EXPECT_EQ(await(repository->requestPermissions()), c.granted);
    }
}

} // namespace
