/*
 * Drives the scanning page and the scanner view with a fake camera whose frames go through the
 * real decoder. Fixture setup installs the camera, vibration and clock overrides, which must
 * happen before a page is mounted. A pushed frame is decoded, reported by the controller and
 * collected by the page, which then hands its codes to callbacks that record them in the fixture.
 * One fixture variant leaves the camera out to reach the notice shown instead.
 */
#include "scanner/code_scanner.h"
#include "scanner/fake_frame_source.h"
#include "scanner/scanner_controller.h"
#include "support/event_loop.h"
#include "support/platform/fake_platform_services.h"
#include "support/scanning/test_frames.h"
#include "support/screen/screen_test.h"
#include "tovrik/application/facades/feedback_providers.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/presentation/components/scanner/camera_access_provider.h"
#include "tovrik/presentation/components/scanner/scanner_view.h"
#include "tovrik/presentation/pages/scanning/scanning_page.h"
#include "tovrik/presentation/app_texts.h"
#include "tovrik_ui/components/buttons/c_button.h"

#include <QSignalSpy>
#include <QTest>

using namespace tovrik;
using scanner::FakeFrameSource;
using testsupport::codeFrame;

namespace {

class ScanningPageTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        // The value of hasCamera is read here once, so changing it after setup has no effect on
        // the page.
        overrideProviders({cameraAccessProvider.overrideWithValue(std::make_shared<const scanner::FixedCameraAccess>(hasCamera ? camera : nullptr)),
                           vibrationServiceProvider.overrideWithValue(vibration), clockProvider.overrideWithValue(clock)});
        vibration->vibrator = true;
        setTexts(testsupport::appTexts());
        host().setMargins(0);
    }

    ScanningPage *mountPage()
    {
        // The callbacks only record and count, so the page stays mounted after a choice and can
        // still be inspected.
        return mount(new ScanningPage([this](const QStringList &codes) { handedBack.append(codes); }, false,
                                      [this] { ++closes; }, [this] { ++backs; }),
                     420, 800);
    }

    // Shows the camera a frame and waits until it has been decoded.
    void show(ScanningPage *page, const QImage &frame)
    {
        // The spy has to exist before the push, or a quick decode could signal unseen. Decoding is
        // awaited in real time, up to ten seconds, whereas advance() moves the test's own time. A
        // failed ASSERT here leaves only this helper, and the calling test goes on.
        QSignalSpy decoded(page->controller()->codeScanner(), &scanner::CodeScanner::frameDecoded);
        ASSERT_TRUE(camera->push(frame));
        ASSERT_TRUE(decoded.wait(10000));
        settle();
    }

    static tovrik_ui::CButton *chooseButton(QWidget *page) { return page->findChild<tovrik_ui::CButton *>(QStringLiteral("choose")); }

    bool hasCamera = true;
    std::shared_ptr<FakeFrameSource> camera = std::make_shared<FakeFrameSource>();
    std::shared_ptr<platformfakes::FakeVibrationService> vibration = std::make_shared<platformfakes::FakeVibrationService>();
    QList<QStringList> handedBack;
    int closes = 0, backs = 0;
};

TEST_F(ScanningPageTest, CollectsEachCodeOnceAndHandsAllBack)
{
    ScanningPage *page = mountPage();
    ASSERT_TRUE(camera->isActive());
    const QImage boxA = codeFrame({{QStringLiteral("BOX-A"), {640, 360}, 260}});
    const QImage boxB = codeFrame({{QStringLiteral("BOX-B"), {640, 360}, 260}});

    // "Choose" with nothing collected does nothing.
    QTest::mouseClick(chooseButton(page), Qt::LeftButton);
    advance(300);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(handedBack.isEmpty());
    EXPECT_EQ(chooseButton(page)->labelText(), QStringLiteral("Choose"));

    show(page, boxA);
    advance(1000); // past the scanner's repeat rule, so the held code is detected again
    show(page, boxA);
    advance(1000);
    show(page, boxB);
    EXPECT_EQ(page->collectedCodes(), (QStringList{QStringLiteral("BOX-A"), QStringLiteral("BOX-B")}));
    // Three detections gave two collected codes: the repeated BOX-A vibrates again but is not
    // added twice.
    EXPECT_EQ(vibration->requests.size(), 3);
    EXPECT_EQ(vibration->requests.first().duration, 50);
    // The label names the first code collected, even though BOX-B was read last.
    EXPECT_EQ(chooseButton(page)->labelText(), QStringLiteral("Choose: BOX-A"));
    EXPECT_EQ(chooseButton(page)->style().disabled, false);
    shoot(QStringLiteral("scanning-collection"));

    QTest::mouseClick(chooseButton(page), Qt::LeftButton);
    advance(300);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(handedBack, (QList<QStringList>{{QStringLiteral("BOX-A"), QStringLiteral("BOX-B")}}));
}

TEST_F(ScanningPageTest, ACodeWithoutTextCountsAsTheEmptyText)
{
    ScanningPage *page = mountPage();
    // Emitting the signal directly skips camera and decoder, so a code with no rawText can be
    // delivered.
    emit page->controller()->detected({scanner::DetectedCode{}});
    settle();
    EXPECT_EQ(page->collectedCodes(), QStringList{QString()});
    EXPECT_EQ(vibration->requests.size(), 1);
}

// A scanned text is outside input of any length: shown as plain text, cut to the button's width.
TEST_F(ScanningPageTest, ALongCodeIsCutAndKeepsThePageWidth)
{
    ScanningPage *page = mountPage();
    // The leading tag would vanish from view if the label were taken as rich text, and 280 wide
    // letters far exceed the 420 page.
    const QString longCode = QStringLiteral("<b>") + QString(280, u'W');
    show(page, codeFrame({{longCode, {640, 360}, 600}}));
    ASSERT_EQ(page->collectedCodes(), QStringList{longCode});
    EXPECT_LE(page->minimumSizeHint().width(), 420);
    EXPECT_LE(chooseButton(page)->width(), 420);
    // The label text still holds the whole code, so the cut affects only what is displayed.
    EXPECT_TRUE(chooseButton(page)->labelText().endsWith(longCode));
}

TEST_F(ScanningPageTest, ClosingThePageReleasesTheCamera)
{
    ScanningPage *page = mountPage();
    ASSERT_TRUE(camera->isActive());
    delete page;
    EXPECT_FALSE(camera->isActive());
    // A released camera refuses frames, so push returns false, unlike in show(), where it must
    // succeed.
    EXPECT_FALSE(camera->push(codeFrame({{QStringLiteral("late"), {640, 360}}})));
    // A higher count would mean that something of the deleted page still holds the camera.
    EXPECT_EQ(camera.use_count(), 2); // the test's and the fake camera access's
}

// The window is a square in a portrait view over a landscape frame: only what the cover fit puts
// under it is read.
TEST_F(ScanningPageTest, OnlyCodesInsideTheDetectionWindowAreDetected)
{
    scanner::ScannerController controller;
    QList<QStringList> detections;
    ScannerViewOptions options;
    options.onDetect = [&](const QList<scanner::DetectedCode> &codes) {
        QStringList texts;
        for (const scanner::DetectedCode &code : codes)
            texts << *code.rawText;
        detections << texts;
    };
    // In the 400 by 800 view this gives a square from (50, 250) to (350, 550), in view coordinates
    // rather than frame pixels.
    options.detectionWindow = [](QSizeF area) { return QRectF((area.width() - 300) / 2, (area.height() - 300) / 2, 300, 300); };
    auto *view = mount(new ScannerView(&controller, options), 400, 800);
    ASSERT_EQ(view->cameraArea()->size(), QSize(400, 800));
    QSignalSpy decoded(controller.codeScanner(), &scanner::CodeScanner::frameDecoded);
    // Both codes sit in one frame at the same height, so a single decode settles it: the outside
    // code was left out, not merely still waiting to be read.
    camera->push(codeFrame({{QStringLiteral("inside"), {640, 360}, 200}, {QStringLiteral("outside"), {300, 360}, 180}}));
    ASSERT_TRUE(decoded.wait(10000));
    settle();
    EXPECT_EQ(detections, QList<QStringList>{{QStringLiteral("inside")}});
}

class NoCameraTest : public ScanningPageTest {
protected:
    void SetUp() override
    {
        // Must come before the base setup, which chooses between the camera and null from this
        // flag.
        hasCamera = false;
        ScanningPageTest::SetUp();
    }
};

TEST_F(NoCameraTest, TheScannerShowsItsNoticeWithABackButton)
{
    ScanningPage *page = mountPage();
    EXPECT_EQ(chooseButton(page), nullptr);
    auto *back = page->findChild<tovrik_ui::CButton *>(QStringLiteral("scannerNoticeBack"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->labelText(), QStringLiteral("Back"));
    shoot(QStringLiteral("scanner-no-camera"));
    QTest::mouseClick(back, Qt::LeftButton);
    advance(300);
    EXPECT_EQ(backs, 1);
    // The texts are swapped under the mounted page, and only after the checks that expect the
    // English label.
    setTexts(tovrik_ui::TextTable::of(testsupport::await(AppLocale(AppLocale::cs).build()), AppLocale(AppLocale::cs).languageCode()));
    shoot(QStringLiteral("scanner-no-camera-czech"));
}

} // namespace
