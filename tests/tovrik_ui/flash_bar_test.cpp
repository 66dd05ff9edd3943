/*
 * Checks how flash bars appear, stack, close and lay out their text, on a clock that the tests
 * advance by hand. CFlashBarExtension places a CFlashBar directly in the window and returns a
 * future; the bar's controller runs the timer and the exit, and the future finishes when the exit
 * ends. The widget outlives that moment until its deferred delete is sent, so a closed bar can
 * still be read. The later tests compare pixels and save pictures in both colour schemes.
 */
#include "support/screen/themed_host.h"

#include "tovrik_ui/animation/manual_animation_clock.h"
#include "tovrik_ui/animation/transform_effect.h"
#include "tovrik_ui/components/dialogs/c_dialog.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/utils/text_block.h"

#include <QGraphicsOpacityEffect>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace tovrik_ui;

namespace {
// Members are built top down and destroyed bottom up: the window with its bars goes first, then
// the scope that points at the clock, then the clock. Reordering them would leave the scope
// pointing at a clock that is not there.
class FlashBarTest : public ::testing::Test {
protected:
    ManualAnimationClock clock;
    ScopedAnimationClock scope{&clock};
    testsupport::ThemedHost window{lightColorScheme(), 800};

    void SetUp() override
    {
        window.resize(800, 500);
        window.show();
        testsupport::drainEvents();
    }
    // Looks the bars up afresh, in the order of the window's child list. That order changes when a
    // widget is raised, so an index is no lasting handle to a bar.
    QList<CFlashBar *> bars() { return window.findChildren<CFlashBar *>(QString(), Qt::FindDirectChildrenOnly); }
    // A null receiver means the deferred deletes of all objects. Deleting one widget can queue the
    // deletion of another, hence the repeated passes.
    void settleDeletes()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The bars start at 0, 300 and 600 ms, and each stays 3000 ms and takes 200 ms to leave, so they
// finish at 3200, 3500 and 3800. A timer shared between bars, or restarted by a newer one, would
// shift these moments.
TEST_F(FlashBarTest, StackedBarsCloseInOrderOnTheirOwnTimers)
{
    QFuture<void> first = CFlashBarExtension::showCSuccessBar(&window, QStringLiteral("Položka uložena"));
    clock.advance(300);
    QFuture<void> second = CFlashBarExtension::showCErrorBar(&window, QStringLiteral("Nelze uložit"), IconData{0xE4E0},
                                                             QStringLiteral("Chyba"));
    clock.advance(300);
    QFuture<void> third = CFlashBarExtension::showCInfoBar(&window, QStringLiteral("Synchronizace běží"));
    clock.advance(300); // all three have finished sliding in
    ASSERT_EQ(bars().size(), 3);
    // adjusted() moves only the bottom edge: a second bar 84 high against a first of 60 gets -24.
    // Left, top and width must match, while the titled bar may have another height.
    EXPECT_EQ(bars()[0]->geometry(), bars()[1]->geometry().adjusted(0, 0, 0, bars()[0]->height() - bars()[1]->height()));
    EXPECT_EQ(bars()[0]->geometry().topLeft(), bars()[2]->geometry().topLeft());
    EXPECT_EQ(window.childAt(bars()[2]->geometry().center()), bars()[2]); // the newest on top

    // The clock stands at 900; 2299 more bring it to 3199, one millisecond before the first future
    // may finish.
    clock.advance(3000 - 900 + 199); // first timer at 3000, exit takes 200
    EXPECT_FALSE(first.isFinished());
    clock.advance(1);
    EXPECT_TRUE(first.isFinished());
    EXPECT_FALSE(second.isFinished());
    clock.advance(300);
    EXPECT_TRUE(second.isFinished());
    EXPECT_FALSE(third.isFinished());
    clock.advance(300);
    EXPECT_TRUE(third.isFinished());
    settleDeletes();
    EXPECT_TRUE(bars().isEmpty());
}

TEST_F(FlashBarTest, CloseButtonCancelsTheTimerAndCompletesAfterTheExit)
{
    QFuture<void> result = CFlashBarExtension::showCWarningBar(&window, QStringLiteral("Pozor"), QStringLiteral("Varování"));
    clock.advance(500);
    CFlashBar *bar = bars().value(0);
    ASSERT_NE(bar, nullptr);
    CFlashBarController *controller = bar->controller();
    EXPECT_TRUE(controller->isTimerActive());
    // closeRect() is in the bar's own coordinates, as mouseClick() expects. At 500 ms the 3000 ms
    // timer is far off, so the closing below comes from the click.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->closeRect().center().toPoint());
    EXPECT_FALSE(controller->isTimerActive());
    EXPECT_TRUE(controller->isClosing());
    clock.advance(199);
    EXPECT_FALSE(result.isFinished());
    clock.advance(1);
    EXPECT_TRUE(result.isFinished());
    EXPECT_EQ(clock.pendingTimers(), 0);
    settleDeletes();
    EXPECT_TRUE(bars().isEmpty());
    // Moves the clock from 700 to 5700, past the 3000 at which the timer was due. The bar is
    // deleted by now, so neither `bar` nor `controller` may be used here.
    clock.advance(5000); // the cancelled timer never fires
}

TEST_F(FlashBarTest, SwipingSidewaysDismisses)
{
    QFuture<void> result = CFlashBarExtension::showCInfoBar(&window, QStringLiteral("Přejeďte"));
    clock.advance(300);
    CFlashBar *bar = bars().value(0);
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(40, 20));
    // Built by hand so that button() is NoButton while buttons() still holds the left one, as Qt
    // reports a drag. From (40, 20) to (300, 22) it goes 260 sideways and 2 down.
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 22), bar->mapToGlobal(QPointF(300, 22)), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(300, 22));
    clock.advance(200);
    EXPECT_TRUE(result.isFinished());
}

// An exit that started from the fully entered state would make the bar jump down or turn more
// opaque at first. Its place and opacity at 40 ms are therefore upper limits for the frames that
// follow.
TEST_F(FlashBarTest, ABarClosedWhileEnteringLeavesFromWhereItIs)
{
    CFlashBarExtension::showCInfoBar(&window, QStringLiteral("Uloženo"));
    clock.advance(40);
    CFlashBar *bar = bars().value(0);
    ASSERT_NE(bar, nullptr);
    const int y = bar->y();
    const qreal opacity = bar->opacity();
    ASSERT_LT(opacity, 1);
    bar->controller()->dismiss();
    // Thirteen steps of 16 ms make 208, so the last one looks just past the 200 ms exit. The bar
    // can still be read there because its deletion waits for an event that this loop does not
    // send.
    for (int t = 0; t < 200; t += 16) {
        clock.advance(16);
        EXPECT_LE(bar->y(), y) << t;
        EXPECT_LE(bar->opacity(), opacity) << t;
    }
}

TEST_F(FlashBarTest, StaysAboveADialogOpenedAfterIt)
{
    CFlashBarExtension::showCErrorBar(&window, QStringLiteral("Nelze uložit"));
    clock.advance(300);
    CFlashBar *bar = bars().value(0);
    ASSERT_NE(bar, nullptr);
    showCDialog(&window, new CDialog({QStringLiteral("Smazat?"), QStringLiteral("Nelze vrátit."), {}, nullptr, {}}));
    testsupport::drainEvents();
    QWidget *top = window.childAt(bar->geometry().center());
    EXPECT_TRUE(top && (top == bar || bar->isAncestorOf(top)));
    // A second bar goes over the first, both over the dialog.
    CFlashBarExtension::showCInfoBar(&window, QStringLiteral("Druhá"));
    clock.advance(300);
    // Raising a bar changes the child order, so the new one is found as the one that is not `bar`.
    CFlashBar *second = bars().value(bars().indexOf(bar) == 0 ? 1 : 0);
    EXPECT_EQ(window.childAt(bar->geometry().topLeft() + QPoint(40, 4)), second);
}

TEST_F(FlashBarTest, LongTitlesAndUnbrokenTokensShowEveryLineInsideTheBorder)
{
    const QString token = QString(QStringLiteral("0123456789abcdef")).repeated(8).left(120);
    CFlashBarExtension::showCErrorBar(&window, QStringLiteral("Záznam %1 nelze uložit.").arg(token), IconData{0xE4E0},
                                      QStringLiteral("Uložení se nezdařilo, protože záznam mezitím změnil jiný člen organizace"));
    clock.advance(300);
    CFlashBar *bar = bars().value(0);
    ASSERT_NE(bar, nullptr);
    const qreal line = TextBlock(QStringLiteral("X"), AppTextStyles::bold16()).lineSize().height();
    EXPECT_GT(bar->titleRect().height(), 1.5 * line); // the title wraps
    EXPECT_GE(bar->messageRect().top(), bar->titleRect().bottom());
    const TextBlock &message = bar->messageBlock();
    EXPECT_GE(message.lineCount(bar->messageRect().width()), 3);
    // The lowest row the message paints lies inside the room measured for it, and that inside the bar.
    QImage ink(bar->messageRect().size().toSize() + QSize(0, 200), QImage::Format_ARGB32_Premultiplied);
    // The image is 200 rows taller than the measured text, so ink that runs over is recorded and
    // not clipped. On a transparent ground a non-zero alpha marks a painted pixel.
    ink.fill(Qt::transparent);
    {
        QPainter p(&ink);
        message.paintWrapped(p, QRectF(QPointF(), QSizeF(bar->messageRect().width(), ink.height())));
    }
    int lowest = -1;
    for (int y = 0; y < ink.height(); ++y) {
        for (int x = 0; x < ink.width() && lowest != y; ++x) {
            if (qAlpha(ink.pixel(x, y)) > 0)
                lowest = y;
        }
    }
    EXPECT_LT(lowest, bar->messageRect().height());
    EXPECT_LE(bar->messageRect().bottom() + 12, bar->height());
    // The border runs along the bottom edge.
    const QImage shown = bar->grab().toImage();
    EXPECT_EQ(shown.pixel(bar->width() / 2, bar->height() - 1), window.theme().scheme().border.rgba());
    for (const auto *scheme : {&lightColorScheme(), &darkColorScheme()}) {
        window.theme().setScheme(*scheme);
        testsupport::saveScreenshot(window, QStringLiteral("flash_bar_long_texts"), scheme->isDark() ? QStringLiteral("dark") : QStringLiteral("light"));
    }
}

TEST(FlashBarLayout, PlacementAndBodies)
{
    // Below a window width of 600 the bar leaves 16 free on both sides: 599 - 32 = 567. From 600
    // on it is 400 wide and keeps 16 to the right: 600 - 400 - 16 = 184.
    EXPECT_EQ(CFlashBar::placement(599, 60), QRect(16, 16, 567, 60));
    EXPECT_EQ(CFlashBar::placement(600, 60), QRect(184, 16, 400, 60));
    EXPECT_EQ(CFlashBar::placement(1280, 60), QRect(864, 16, 400, 60));

    ManualAnimationClock clock;
    ScopedAnimationClock scope(&clock);
    testsupport::ThemedHost window(lightColorScheme(), 700);
    window.resize(700, 400);
    window.show();
    CFlashBarExtension::showCSuccessBar(&window, QStringLiteral("Hotovo"), {});
    CFlashBarExtension::showCSuccessBarRich(&window, {{QStringLiteral("Položky"), QStringLiteral("12")}}, QStringLiteral("Import"));
    CFlashBarExtension::showNoOrganizationWarning(&window);
    const auto bars = window.findChildren<CFlashBar *>();
    ASSERT_EQ(bars.size(), 3);
    EXPECT_FALSE(bars[0]->isRich());
    EXPECT_TRUE(bars[1]->isRich());
    EXPECT_TRUE(bars[1]->contentText().isEmpty());
    EXPECT_EQ(bars[2]->titleText(), "Organization Required");
    EXPECT_EQ(bars[2]->contentText(), "Please select an organization first");
    EXPECT_EQ(bars[2]->config().type, CFlashBarType::warning);
    // The rich bar closes after four seconds, the others after three.
    clock.advance(3300);
    // The first bar's timer ran out at 3000 and its exit ended at 3200, yet at 3300 it is still a
    // child, which also keeps the pointers in `bars` valid.
    EXPECT_EQ(window.findChildren<CFlashBar *>().size(), 3); // deleted later
    EXPECT_TRUE(bars[0]->controller()->isClosing());
    EXPECT_FALSE(bars[1]->controller()->isClosing());
}

TEST(FlashBarScreenshots, TheScreenshotShowsWhatTheWindowShows)
{
    ManualAnimationClock clock;
    ScopedAnimationClock scope(&clock);
    testsupport::ThemedHost window(lightColorScheme(), 700);
    window.resize(700, 300);
    window.show();
    CFlashBarExtension::showCErrorBar(&window, QStringLiteral("Kód už používá jiná položka."), IconData{0xE4E0}, QStringLiteral("Chyba"));
    // A child drawn through a graphics effect, as a wrapper draws its child while it moves.
    auto *moving = new QWidget(&window);
    moving->setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0xCD, 0x42, 0x66));
    moving->setPalette(palette);
    moving->setGeometry(260, 150, 120, 60);
    auto *fade = new QGraphicsOpacityEffect;
    fade->setOpacity(0.5);
    moving->setGraphicsEffect(fade);
    moving->show();
    clock.advance(300);
    testsupport::drainEvents();

    const QImage shown = window.windowHandle()->screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shot = testsupport::renderScreenshot(window, 2).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), window.size());
    ASSERT_EQ(shot.size(), window.size() * 2);
    // Wherever the window shows a plain area (a pixel like all its neighbours), the screenshot
    // shows it in the same colour at the same place.
    int compared = 0, differing = 0;
    // Sampling stays one pixel away from the image's edges, so the 3 by 3 neighbourhood read below
    // never leaves it.
    for (int y = 1; y < shown.height() - 1; y += 3) {
        for (int x = 1; x < shown.width() - 1; x += 3) {
            const QRgb c = shown.pixel(x, y);
            bool plain = true;
            for (int dy = -1; dy <= 1 && plain; ++dy)
                for (int dx = -1; dx <= 1 && plain; ++dx)
                    plain = shown.pixel(x + dx, y + dy) == c;
            if (!plain)
                continue;
            ++compared;
            // Window pixel (10, 20) covers (20, 40) to (21, 41) in the double-size shot; the lower
            // right one of the four is read.
            const QRgb s = shot.pixel(2 * x + 1, 2 * y + 1);
            if (std::abs(qRed(s) - qRed(c)) > 2 || std::abs(qGreen(s) - qGreen(c)) > 2 || std::abs(qBlue(s) - qBlue(c)) > 2)
                ++differing;
        }
    }
    // Without a lower limit a picture with no plain areas would pass with nothing compared. The
    // grid has 233 by 100 points.
    EXPECT_GT(compared, 1000);
    EXPECT_EQ(differing, 0);
}

TEST(FlashBarScreenshots, EveryKind)
{
    ManualAnimationClock clock;
    ScopedAnimationClock scope(&clock);
    testsupport::ThemedHost window(lightColorScheme(), 460);
    window.resize(460, 1000);
    window.show();
    // Shown one under another for the picture (in use they stack at the same place).
    QList<QFuture<void>> shown{
        CFlashBarExtension::showCSuccessBar(&window, QStringLiteral("Položka „Vrtačka“ byla uložena."), {}, IconData{0xE184},
                                            QStringLiteral("Uloženo")),
        CFlashBarExtension::showCErrorBar(&window, QStringLiteral("Kód už používá jiná položka. Zvolte prosím jiný kód."),
                                          IconData{0xE4E0}, QStringLiteral("Chyba ověření")),
        CFlashBarExtension::showCWarningBar(&window, QStringLiteral("Nejprve vyberte organizaci.")),
        CFlashBarExtension::showCInfoBar(&window, QStringLiteral("Synchronizace probíhá na pozadí.")),
        CFlashBarExtension::showCSuccessBarRich(&window, {{QStringLiteral("Položky"), QStringLiteral("128")},
                                                         {QStringLiteral("Štítky"), QStringLiteral("24")},
                                                         {QStringLiteral("Umístění"), QStringLiteral("Dílna – police č. 3, krabice s nářadím a šroubky")}},
                                               QStringLiteral("Import dokončen"), QStringLiteral("Data byla naimportována."))};
    // The entrance moves the bars itself, so they are placed by hand only after it has ended.
    clock.advance(300);
    int y = 16;
    for (CFlashBar *bar : window.findChildren<CFlashBar *>()) {
        bar->move(bar->x(), y);
        y += bar->height() + 12;
    }
    for (const auto *scheme : {&lightColorScheme(), &darkColorScheme()}) {
        window.theme().setScheme(*scheme);
        testsupport::saveScreenshot(window, QStringLiteral("flash_bars"), scheme->isDark() ? QStringLiteral("dark") : QStringLiteral("light"));
    }
    SUCCEED();
}

} // namespace
