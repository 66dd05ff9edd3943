#include "foundation/fake_clock.h"
#include "scanner/code_decoding.h"
#include "scanner/code_scanner.h"
#include "scanner/fake_frame_source.h"
#include "scanner/scanner_controller.h"
#include "support/event_loop.h"
#include "support/scanning/test_frames.h"

#include <QSemaphore>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>

using namespace scanner;
using testsupport::codeFrame;

namespace {

// Waits (on events, not time) until the scanner has decoded `count` more frames.
void waitForDecodes(QSignalSpy &decoded, int count)
{
    const qsizetype target = decoded.count() + count;
    while (decoded.count() < target)
        ASSERT_TRUE(decoded.wait(10000));
}

struct ScannerFixture : ::testing::Test {
    std::shared_ptr<foundation::FakeClock> clock =
        std::make_shared<foundation::FakeClock>(foundation::DateTime::fromMicrosecondsSinceEpoch(1'700'000'000'000'000));
    const QImage codeA = codeFrame({{QStringLiteral("A-1"), {640, 360}}});
    const QImage codeB = codeFrame({{QStringLiteral("B-2"), {640, 360}}});
};

// A frame buffer that counts how many exist, to show what the scanner holds on to.
std::atomic<int> liveBuffers{0};
class CountedBuffer final : public FrameBuffer {
public:
    CountedBuffer(QImage image, int tag) : m_inner(std::move(image)), m_tag(tag) { ++liveBuffers; }
    ~CountedBuffer() override { --liveBuffers; }
    QSize size() const override { return m_inner.size(); }
    LuminanceView luminance() const override
    {
        LuminanceView view = m_inner.luminance();
        view.width = m_tag; // the decoder below reads the tag, not the pixels
        return view;
    }
    QImage image() const override { return m_inner.image(); }

private:
    ImageFrameBuffer m_inner;
    int m_tag;
};

TEST_F(ScannerFixture, AHeldCodeIsReportedAgainOnlyAfterASecond)
{
    CodeScanner scanner(clock);
    QSignalSpy decoded(&scanner, &CodeScanner::frameDecoded);
    QSignalSpy detected(&scanner, &CodeScanner::detected);
    struct Step {
        qint64 afterMs;
        const QImage *frame;
        bool reported;
    };
    const QImage empty = testsupport::emptyFrame();
    const QList<Step> steps{
        {0, &codeA, true},    // first sight
        {400, &codeA, false}, // held in view
        {500, &empty, false}, // nothing is never reported and does not reset the rule
        {99, &codeA, false},  // 999 ms after the report
        {1, &codeA, true},    // a second after it
        {10, &codeB, true},   // another code
        {10, &codeA, true},   // differs from the last report
    };
    for (const Step &step : steps) {
        clock->advanceMilliseconds(step.afterMs);
        const qsizetype before = detected.count();
        scanner.submit(CameraFrame::fromImage(*step.frame));
        waitForDecodes(decoded, 1);
        EXPECT_EQ(detected.count() - before, step.reported ? 1 : 0) << "after " << step.afterMs << " ms";
    }
    EXPECT_EQ(rawTextsOf(detected.last().first().value<QList<DetectedCode>>()), QStringList{QStringLiteral("A-1")});
}

// While a decode is slow, every new frame replaces the waiting one: the scanner holds at most the
// frame it decodes and the newest, however many arrive.
TEST_F(ScannerFixture, FramesArrivingDuringASlowDecodeAreDropped)
{
    QSemaphore gate;
    QList<int> decodedTags;
    CodeScanner scanner(clock, [&](const LuminanceView &view, const std::optional<QRect> &) {
        gate.acquire();
        return QList<DetectedCode>{{QString::number(view.width), QStringLiteral("QRCode"), {}}};
    });
    QSignalSpy decoded(&scanner, &CodeScanner::frameDecoded);
    const QImage image = testsupport::emptyFrame();
    for (int tag = 1; tag <= 200; ++tag) {
        scanner.submit(CameraFrame(std::make_shared<CountedBuffer>(image, tag)));
        EXPECT_LE(liveBuffers.load(), 2);
    }
    EXPECT_TRUE(scanner.isDecoding());
    EXPECT_TRUE(scanner.hasWaitingFrame());
    gate.release(2);
    waitForDecodes(decoded, 2);
    for (const QList<QVariant> &arguments : decoded)
        decodedTags << rawTextsOf(arguments.first().value<QList<DetectedCode>>()).first().toInt();
    EXPECT_EQ(decodedTags, (QList<int>{1, 200}));
    EXPECT_FALSE(scanner.isDecoding());
    // The worker lets go of the last frame just after it reports it.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return liveBuffers.load() == 0; }, 2000)) << liveBuffers.load();
}

TEST_F(ScannerFixture, TheControllerRunsTheCameraUntilReleased)
{
    auto source = std::make_shared<FakeFrameSource>(2, true);
    ScannerController controller;
    EXPECT_FALSE(controller.start(FixedCameraAccess(nullptr), clock));
    ASSERT_TRUE(controller.start(FixedCameraAccess(source), clock));
    EXPECT_TRUE(source->isActive());

    QSignalSpy frames(&controller, &ScannerController::frameArrived);
    QSignalSpy detected(&controller, &ScannerController::detected);
    EXPECT_TRUE(source->push(codeA));
    EXPECT_EQ(frames.count(), 1);
    EXPECT_EQ(controller.latestFrame().size(), QSize(1280, 720));
    ASSERT_TRUE(detected.wait(10000));
    EXPECT_EQ(rawTextsOf(detected.first().first().value<QList<DetectedCode>>()), QStringList{QStringLiteral("A-1")});

    controller.switchCamera();
    EXPECT_EQ(source->camera(), 1);
    controller.switchTorch();
    EXPECT_TRUE(controller.isTorchOn());
    controller.switchTorch();
    EXPECT_FALSE(source->isTorchOn());

    controller.switchTorch();
    controller.release();
    EXPECT_FALSE(source->isActive());
    EXPECT_FALSE(source->isTorchOn());
    EXPECT_FALSE(source->push(codeB));
    EXPECT_EQ(source.use_count(), 1);
    EXPECT_FALSE(controller.start(FixedCameraAccess(source), clock));
    EXPECT_EQ(source->starts(), 1);
}

} // namespace
