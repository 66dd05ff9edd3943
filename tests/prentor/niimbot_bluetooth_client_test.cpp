/*
 * Runs the Bluetooth client against a fake central and fake printers, from scanning and connecting
 * through heartbeats to printed labels. Two kinds of time are in play: limits and heartbeats
 * follow fake timers that move only through advance(), while settle() pumps the event loop without
 * moving them. Tests therefore start a call, advance as far as it needs, settle its future and
 * then read the result or failure. The macro has to stay ahead of the ZXing headers, because it
 * makes them use UTF-8 std::string for text.
 */
#define ZX_USE_UTF8
#include "prentor/client/niimbot_bluetooth_client.h"

#include "foundation/fake_timers.h"
#include "prentor/packets/abstraction.h"
#include "prentor/printer_error.h"
#include "support/event_loop.h"
#include "support/prentor/fake_ble_central.h"
#include "support/prentor/fake_niimbot_printer.h"

#include <QImage>

#include <functional>
#include <QPainter>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

#include <gtest/gtest.h>

using namespace prentor;
using namespace std::chrono_literals;
using testsupport::FakeBleCentral;
using testsupport::FakeNiimbotPrinter;

namespace {

// A label as the application draws it: 40 x 30 mm at 8 dots/mm, a QR code and a line of text.
QImage qrLabel(const std::string &text)
{
    // Asking for size 0 x 0 without a margin yields one matrix cell per QR module, so width()
    // below is the module count. The white label around the code takes the place of the margin.
    const ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(0).encode(text, 0, 0);
    QImage label(320, 240, QImage::Format_ARGB32);
    label.fill(Qt::white);
    QPainter painter(&label);
    // Whole dots per module keep the squares even. A 21-module code gets 180 / 21 = 8 dots each
    // and is 168 wide, so it ends at 188, left of the text that starts at 210.
    const int module = 180 / matrix.width();
    for (int y = 0; y < matrix.height(); ++y) {
        for (int x = 0; x < matrix.width(); ++x) {
            if (matrix.get(x, y))
                painter.fillRect(20 + x * module, 30 + y * module, module, module, Qt::black);
        }
    }
    painter.drawText(QRect(210, 30, 100, 40), QStringLiteral("Drill"));
    return label;
}

// Returns the text of the QR code in the picture, or an empty string when none is found. The ZXing
// view points into the grey image's own memory, so that image must live until reading is done. The
// row length is passed because QImage pads its rows.
std::string decodeQr(const QImage &picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    return ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode).setTryHarder(true)).text();
}

// The failure text of a finished future.
template <typename T>
QString failureOf(QFuture<T> future)
{
    // waitForFinished() rethrows the stored failure. On an unfinished future it would block while
    // the fake time stands still, so callers settle the future first.
    try {
        future.waitForFinished();
    } catch (const std::exception &e) {
        return QString::fromStdString(e.what());
    }
    return QStringLiteral("<no failure>");
}

// Goes by the type of the failure rather than its text. Success and any other failure both give
// false.
template <typename T>
bool failedWithNotConnected(QFuture<T> future)
{
    try {
        future.waitForFinished();
    } catch (const PrinterNotConnectedError &) {
        return true;
    } catch (...) {
    }
    return false;
}

// Holds one client, one central with one printer in range, and the fake time they share. The
// client is built from the central and the timers, so those members have to stay declared before
// it.
class NiimbotBluetoothClientTest : public ::testing::Test {
protected:
    std::shared_ptr<foundation::FakeClock> clock =
        std::make_shared<foundation::FakeClock>(foundation::DateTime::fromLocalParts(2026, 3, 1, 9));
    std::shared_ptr<foundation::FakeTimers> timers = std::make_shared<foundation::FakeTimers>(clock);
    std::shared_ptr<FakeBleCentral> central = std::make_shared<FakeBleCentral>(timers);
    std::shared_ptr<FakeNiimbotPrinter> printer = std::make_shared<FakeNiimbotPrinter>("AA:00:01", "B1-G419", 4096);
    std::unique_ptr<NiimbotBluetoothClient> client = std::make_unique<NiimbotBluetoothClient>(central, timers);
    QList<ConnectionInfo> connectedEvents;
    int disconnectedEvents = 0;
    foundation::Subscription connectedSubscription;
    foundation::Subscription disconnectedSubscription;

    // The listeners are attached before a test can connect, so the event counts include the first
    // connection.
    void SetUp() override
    {
        central->addPrinter(printer);
        connectedSubscription =
            client->onConnected().listen(nullptr, [this](const ConnectionInfo &info) { connectedEvents.append(info); });
        disconnectedSubscription =
            client->onDisconnected().listen(nullptr, [this](const foundation::Unit &) { ++disconnectedEvents; });
    }

    // The listeners go first, so whatever the client might report while being destroyed no longer
    // reaches the counters.
    void TearDown() override
    {
        connectedSubscription.cancel();
        disconnectedSubscription.cancel();
        client.reset();
    }

    // Moves the fake clock in steps, letting queued continuations run between them.
    void advance(std::chrono::milliseconds duration, std::chrono::milliseconds step = 100ms)
    {
        // The last step is cut to what remains: 250 ms in steps of 100 moves 100, 100 and 50.
        // Draining before each step lets a continuation start its next timer at the current fake
        // time. One large jump would start such timers too late.
        for (auto done = 0ms; done < duration; done += step) {
            testsupport::drainEvents();
            timers->advance(std::min(step, duration - done));
        }
        testsupport::drainEvents();
    }

    template <typename T>
    void settle(const QFuture<T> &future)
    {
        // Gives up quietly when the limit passes, so a test that depends on completion has to
        // check the future afterwards.
        testsupport::processEventsUntil([&] { return future.isFinished(); }, 2000);
    }

    // Setting the target first makes connect() go straight to this printer, without a scan that
    // would need the fake time to move.
    ConnectionInfo connectTo(const std::shared_ptr<FakeNiimbotPrinter> &target)
    {
        client->setTargetDevice(target->device());
        return testsupport::await(client->connect());
    }
};

TEST_F(NiimbotBluetoothClientTest, WaitsForAnUndecidedAdapterInHundredMillisecondStepsBeforeScanning)
{
    central->setAdapterState(BleAdapterState::unknown);
    timers->singleShot(300ms, central.get(), [this] { central->setAdapterState(BleAdapterState::on); });

    QFuture<QList<BleDevice>> listing = client->listDevices(5s);
    advance(300ms);
    // The reads fall at 0, 100, 200 and 300 ms, and the fourth already has to find the adapter on.
    EXPECT_EQ(central->adapterStateReads(), 4);
    // The scan still gets its full 5 s, so the time spent waiting for the adapter is not taken
    // from it.
    EXPECT_EQ(central->timedScans(), QList<std::chrono::milliseconds>{5000ms});

    advance(5s);
    settle(listing);
    ASSERT_TRUE(listing.isFinished());
    EXPECT_EQ(listing.result(), QList<BleDevice>{printer->device()});
}

TEST_F(NiimbotBluetoothClientTest, ListsPrintersByNamePrefixOncePerIdAndFailsWhenTheAdapterIsOff)
{
    central->addDevice({QStringLiteral("CC:01"), QStringLiteral("Kitchen speaker")});
    auto second = std::make_shared<FakeNiimbotPrinter>("AA:00:02", "D110-5ab1", 2304);
    QFuture<QList<BleDevice>> listing = client->listDevices(5s);
    advance(1s);
    central->addPrinter(second);
    central->setInRange(printer->device().id, true); // reported again: still one entry
    advance(4s);
    settle(listing);
    // Printers are expected in the order they were found, including the one that appeared a second
    // into the scan. The speaker is left out because of its name.
    EXPECT_EQ(listing.result(), (QList<BleDevice>{printer->device(), second->device()}));

    central->setAdapterState(BleAdapterState::off);
    QFuture<QList<BleDevice>> refused = client->listDevices(5s);
    settle(refused);
    EXPECT_EQ(failureOf(refused), QStringLiteral("Bluetooth is not powered on"));
    // Still the one scan from before: with the adapter off, the call fails without starting
    // another.
    EXPECT_EQ(central->timedScans().size(), 1);
}

TEST_F(NiimbotBluetoothClientTest, ConnectWithoutTargetTakesTheFirstPrinterOfATenSecondScan)
{
    central->addDevice({QStringLiteral("CC:01"), QStringLiteral("Watch")});
    QFuture<ConnectionInfo> connecting = client->connect();
    advance(10s);
    settle(connecting);
    ASSERT_TRUE(connecting.isFinished());
    EXPECT_EQ(connecting.result().device, printer->device());
    EXPECT_EQ(central->timedScans(), QList<std::chrono::milliseconds>{10000ms});
    // The printer found by the scan becomes the target, as if it had been set beforehand.
    EXPECT_EQ(client->targetDevice(), printer->device());

    // Nobody around: the scan's end fails the attempt and its completion.
    auto lonely = std::make_shared<FakeBleCentral>(timers);
    // This client has a central of its own with no devices, but it shares the timers, so advancing
    // them also moves the first client's heartbeat.
    NiimbotBluetoothClient alone(lonely, timers);
    QFuture<ConnectionInfo> nothing = alone.connect();
    advance(10s);
    settle(nothing);
    EXPECT_EQ(failureOf(nothing), QStringLiteral("Device scan timeout or no device found"));
    EXPECT_EQ(failureOf(alone.connectionCompletion()), QStringLiteral("Device scan timeout or no device found"));
}

TEST_F(NiimbotBluetoothClientTest, ConnectGreetsThePrinterReadsItsModelAndThenReportsConnected)
{
    auto d11 = std::make_shared<FakeNiimbotPrinter>("AA:00:03", "D11-H000", 512);
    central->addPrinter(d11);
    const ConnectionInfo info = connectTo(d11);

    EXPECT_EQ(info, (ConnectionInfo{d11->device(), ConnectResult::connected}));
    EXPECT_EQ(info.toString(), QStringLiteral("ConnectionInfo(device: D11-H000 (AA:00:03), result: connected)"));
    EXPECT_EQ(connectedEvents, QList<ConnectionInfo>{info});
    const QList<NiimbotPacket> sent = d11->receivedPackets();
    // No fake time has passed since connecting, so no heartbeat can have joined the two packets of
    // the greeting.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].command, std::uint8_t(RequestCommandId::Connect));
    EXPECT_EQ(sent[1].command, std::uint8_t(RequestCommandId::PrinterInfo));
    // Compares the raw stream as well as the parsed packets. The c1 in it is the Connect command.
    EXPECT_TRUE(d11->receivedBytes().startsWith(QByteArray::fromHex("035555c1")));
    EXPECT_EQ(client->modelMeta()->model, PrinterModel::d11);
    EXPECT_TRUE(client->isConnected());
    // The completion can still be read after the attempt is over and gives the same result as
    // connect() did.
    EXPECT_EQ(testsupport::await(client->connectionCompletion()), info);
}

TEST_F(NiimbotBluetoothClientTest, ARefusedAttemptFailsItsOwnCompletionAndTheNextAttemptConnects)
{
    printer->setRefuseConnection(true);
    client->setTargetDevice(printer->device());
    QFuture<ConnectionInfo> refused = client->connect();
    settle(refused);
    EXPECT_EQ(failureOf(refused), QStringLiteral("The device refused the connection"));
    // Each attempt has its own completion: this one keeps the refusal, and after the next attempt
    // the same call yields the new connection.
    EXPECT_EQ(failureOf(client->connectionCompletion()), QStringLiteral("The device refused the connection"));
    EXPECT_TRUE(connectedEvents.isEmpty());

    printer->setRefuseConnection(false);
    const ConnectionInfo info = connectTo(printer);
    EXPECT_EQ(info.result, ConnectResult::connected);
    EXPECT_EQ(testsupport::await(client->connectionCompletion()), info);

    // Connecting while connected replaces the link: one "disconnected", a second "connected".
    connectTo(printer);
    EXPECT_EQ(connectedEvents.size(), 2);
    EXPECT_EQ(disconnectedEvents, 1);
    EXPECT_EQ(printer->connections(), 2); // the refused attempt opened no link
    EXPECT_TRUE(client->isConnected());
}

TEST_F(NiimbotBluetoothClientTest, ASilentPrinterFailsTheConnectionAfterFiveSeconds)
{
    printer->setSilent(true);
    client->setTargetDevice(printer->device());
    QFuture<ConnectionInfo> connecting = client->connect();
    // Stops 100 ms short of the limit and then steps onto it, so an answer limit that is shorter
    // or longer than 5 s fails the test.
    advance(4900ms);
    EXPECT_FALSE(connecting.isFinished());
    advance(100ms);
    settle(connecting);
    EXPECT_EQ(failureOf(connecting), QStringLiteral("The printer did not answer (Connect)"));
    EXPECT_FALSE(printer->isConnected()); // the half-made link is closed again
    // Connected was never reported for this attempt, so no disconnect may be reported either.
    EXPECT_EQ(disconnectedEvents, 0);
}

TEST_F(NiimbotBluetoothClientTest, OneHeartbeatTimerBeatsEveryTwoSecondsWhileConnected)
{
    connectTo(printer);
    EXPECT_TRUE(client->isHeartbeatRunning());
    // A second "connected" report restarts the heartbeat instead of adding a timer.
    client->emitEvent(QStringLiteral("connected"), connectedEvents.first());
    // Both the replaced heartbeat timer and any finished answer limit would show up in this count
    // if they were left behind.
    EXPECT_EQ(timers->pending(), 1);

    // Beats fall at 2, 4 and 6 s. A second timer left running would double the count.
    advance(6s);
    EXPECT_EQ(printer->heartbeats(), 3);

    testsupport::await(client->disconnect());
    EXPECT_EQ(disconnectedEvents, 1);
    EXPECT_FALSE(client->isHeartbeatRunning());
    advance(4s);
    EXPECT_EQ(printer->heartbeats(), 3);
    // After disconnecting, neither a heartbeat nor an answer limit may stay scheduled.
    EXPECT_EQ(timers->pending(), 0);
}

TEST_F(NiimbotBluetoothClientTest, TwoUnansweredHeartbeatsOrALostLinkReportDisconnected)
{
    connectTo(printer);
    printer->setSilent(true);
    // Beat at 2 s, unanswered at 7 s; beat at 8 s, unanswered at 13 s.
    advance(12900ms);
    EXPECT_EQ(disconnectedEvents, 0);
    advance(100ms);
    EXPECT_EQ(disconnectedEvents, 1);
    // The ticks at 4, 6, 10 and 12 s sent nothing, because an earlier beat was still waiting for
    // its answer.
    EXPECT_EQ(printer->heartbeats(), 2);
    EXPECT_FALSE(client->isConnected());
    EXPECT_FALSE(printer->isConnected());

    printer->setSilent(false);
    connectTo(printer);
    printer->dropLink();
    // Losing the link is reported through the event loop, without the fake time moving, so it does
    // not wait for two heartbeats to fail.
    testsupport::processEventsUntil([&] { return disconnectedEvents == 2; }, 2000);
    EXPECT_EQ(disconnectedEvents, 2);
    EXPECT_FALSE(client->isHeartbeatRunning());
    QFuture<void> printing = client->printLabel(qrLabel("ITEM-1"));
    settle(printing);
    EXPECT_TRUE(failedWithNotConnected(printing));
}

TEST_F(NiimbotBluetoothClientTest, APrintedLabelParsesBackToAPictureWhoseQrDecodes)
{
    connectTo(printer);
    QFuture<void> printing = client->printLabel(qrLabel("ORD-000042"));
    // The fake time is not advanced, so printing has to finish on the printer's answers alone,
    // without relying on a timed delay.
    settle(printing);
    ASSERT_TRUE(printing.isFinished());
    // Rethrows a printing failure, which would otherwise go unnoticed until the checks below.
    printing.waitForFinished();

    ASSERT_EQ(printer->printedLabels().size(), 1);
    const QImage printed = printer->printedLabels().first();
    EXPECT_EQ(printed.size(), QSize(320, 240));
    EXPECT_EQ(decodeQr(printed), "ORD-000042");
    // The B1's defaults: density 3, labels with gaps.
    EXPECT_EQ(printer->lastDensity(), 3);
    EXPECT_EQ(printer->lastLabelType(), 1);
    // Collects the commands without the image rows, whose number depends on the picture. The list
    // covers the whole connection, so it begins with the two greeting commands, 0xC1 and 0x40.
    QList<int> steps;
    for (const NiimbotPacket &packet : printer->receivedPackets()) {
        if (packet.command != std::uint8_t(RequestCommandId::PrintBitmapRow)
            && packet.command != std::uint8_t(RequestCommandId::PrintEmptyRow))
            steps.append(packet.command);
    }
    EXPECT_EQ(steps, (QList<int>{0xC1, 0x40, 0x21, 0x23, 0x01, 0x03, 0x13, 0x15, 0xE3, 0xA3, 0xF3}));
}

TEST_F(NiimbotBluetoothClientTest, ASidewaysModelGetsTheLabelRotatedAndFitted)
{
    auto d110 = std::make_shared<FakeNiimbotPrinter>("AA:00:04", "D110-0001", 2305);
    central->addPrinter(d110);
    connectTo(d110);
    QFuture<void> printing = client->printLabel(qrLabel("ORD-7"));
    settle(printing);
    printing.waitForFinished();
    ASSERT_EQ(d110->printedLabels().size(), 1);
    // Turned sideways, 320 x 240 becomes 240 x 320. Scaling the width from 240 to 96 is a factor
    // of 0.4, which makes the height 128.
    EXPECT_EQ(d110->printedLabels().first().size(), QSize(96, 128));
    EXPECT_EQ(d110->lastDensity(), 2);
}

TEST_F(NiimbotBluetoothClientTest, PrintingStopsAtAPrinterErrorSilenceOrLostLink)
{
    connectTo(printer);
    // Labels are counted from one, so the first print succeeds and the second runs into the error.
    printer->failAtLabel(2);
    QFuture<void> first = client->printLabel(qrLabel("A"));
    settle(first);
    first.waitForFinished();
    QFuture<void> second = client->printLabel(qrLabel("B"));
    settle(second);
    EXPECT_EQ(failureOf(second), QStringLiteral("The printer is out of labels"));
    EXPECT_EQ(printer->printedLabels().size(), 1);

    printer->setSilent(true);
    QFuture<void> silent = client->printLabel(qrLabel("C"));
    // Five seconds use up the answer limit of the first print command. A heartbeat sent at 2 s is
    // still within its own limit then, so the failure comes from the print step and not from a
    // closed link.
    advance(5s, 1s);
    settle(silent);
    EXPECT_EQ(failureOf(silent), QStringLiteral("The printer did not answer (SetDensity)"));

    // A step waiting for its answer fails at once when the link goes.
    QFuture<void> dropped = client->printLabel(qrLabel("D"));
    // Lets the print send its first command, so that the link is lost while an answer is awaited.
    // The fake time stays still, so the failure cannot come from the answer limit.
    testsupport::drainEvents();
    printer->dropLink();
    settle(dropped);
    EXPECT_TRUE(failedWithNotConnected(dropped));
}

// Makes printing fail at four points and compares the commands sent with what had been opened by
// then: 0xE3 ends the page and 0xF3 ends the job.
TEST_F(NiimbotBluetoothClientTest, AFailedLabelEndsThePageAndTheJobItOpened)
{
    struct Case {
        const char *name;
        // Arms the printer just before the case prints, so it can depend on how many labels were
        // started earlier.
        std::function<void(FakeNiimbotPrinter &)> fault;
        QString failure;
        QList<int> steps; // without the image rows
    };
    // A failure inside the page sends both ends but skips the status query 0xA3. An unanswered
    // PrintStart, 0x01, counts as an opened job and still gets 0xF3, while silence at
    // SetLabelType, 0x23, comes before any job and sends nothing more.
    const QList<Case> cases{
        {"error in the status", [](FakeNiimbotPrinter &p) { p.failAtLabel(p.labelsStarted() + 1); }, QStringLiteral("The printer is out of labels"),
         {0x21, 0x23, 0x01, 0x03, 0x13, 0x15, 0xE3, 0xA3, 0xF3}},
        {"silent inside the page", [](FakeNiimbotPrinter &p) { p.fallSilentAt(RequestCommandId::SetPageSize); },
         QStringLiteral("The printer did not answer (SetPageSize)"), {0x21, 0x23, 0x01, 0x03, 0x13, 0xE3, 0xF3}},
        {"silent at the job's start", [](FakeNiimbotPrinter &p) { p.fallSilentAt(RequestCommandId::PrintStart); },
         QStringLiteral("The printer did not answer (PrintStart)"), {0x21, 0x23, 0x01, 0xF3}},
        {"silent before the job", [](FakeNiimbotPrinter &p) { p.fallSilentAt(RequestCommandId::SetLabelType); },
         QStringLiteral("The printer did not answer (SetLabelType)"), {0x21, 0x23}},
    };
    connectTo(printer);
    // Unanswered heartbeats would end the link before the job could be ended.
    client->stopHeartbeat();
    const std::shared_ptr<FakeNiimbotPrinter> target = printer;
    for (const Case &c : cases) {
        // The cases share one connected printer, so the silence set by the previous case has to be
        // lifted before the next fault is armed.
        target->fallSilentAt(std::nullopt);
        c.fault(*target);
        // The printer keeps every packet since it connected. Remembering the count lets the
        // comparison below look at this case alone.
        const qsizetype before = target->receivedPackets().size();
        QFuture<void> printing = client->printLabel(qrLabel("ORD-1"));
        // Leaves room for three answer limits of 5 s in a row, 15 s in all, as when the page size,
        // the page end and the job end all go unanswered.
        advance(16s, 500ms);
        settle(printing);
        EXPECT_EQ(failureOf(printing), c.failure) << c.name;
        QList<int> steps;
        for (const NiimbotPacket &packet : target->receivedPackets().mid(before)) {
            if (packet.command != std::uint8_t(RequestCommandId::PrintBitmapRow)
                && packet.command != std::uint8_t(RequestCommandId::PrintEmptyRow)
                && packet.command != std::uint8_t(RequestCommandId::Heartbeat))
                steps.append(packet.command);
        }
        EXPECT_EQ(steps, c.steps) << c.name;
    }
}

TEST_F(NiimbotBluetoothClientTest, UnlistedIdsFailTheConnectionOrFallBackToTheDefaultModel)
{
    // A device id no scan reported.
    client->setTargetDevice(BleDevice{QStringLiteral("FF:FF:FF"), QStringLiteral("B1-ghost")});
    QFuture<ConnectionInfo> ghost = client->connect();
    settle(ghost);
    EXPECT_EQ(failureOf(ghost), QStringLiteral("Unknown device"));
    EXPECT_TRUE(connectedEvents.isEmpty());

    // A model id no row lists: the default row (203 dpi, top, 384 dots, density 3, type 1).
    auto unknown = std::make_shared<FakeNiimbotPrinter>("AA:00:05", "B1-new", 9999);
    central->addPrinter(unknown);
    connectTo(unknown);
    // The cleared confirmed flag tells a model taken from the default row from one that was looked
    // up.
    EXPECT_FALSE(client->modelMeta()->confirmed);
    EXPECT_EQ(client->modelMeta()->printheadPixels, 384);
    QFuture<void> printing = client->printLabel(qrLabel("ORD-9"));
    settle(printing);
    printing.waitForFinished();
    EXPECT_EQ(unknown->lastDensity(), 3);
    EXPECT_EQ(unknown->lastLabelType(), 1);
    // The label's 320 dots fit within the 384 of the default printhead, so it is neither scaled
    // nor turned.
    EXPECT_EQ(unknown->printedLabels().first().size(), QSize(320, 240));
}

} // namespace
