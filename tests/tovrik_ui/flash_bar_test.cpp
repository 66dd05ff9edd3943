#include "support/screen/themed_host.h"

#include "tovrik_ui/animation/manual_animation_clock.h"
#include "tovrik_ui/animation/transform_effect.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace tovrik_ui;

namespace {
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
    QList<CFlashBar *> bars() { return window.findChildren<CFlashBar *>(QString(), Qt::FindDirectChildrenOnly); }
    void settleDeletes()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
} // namespace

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
    EXPECT_EQ(bars()[0]->geometry(), bars()[1]->geometry().adjusted(0, 0, 0, bars()[0]->height() - bars()[1]->height()));
    EXPECT_EQ(bars()[0]->geometry().topLeft(), bars()[2]->geometry().topLeft());
    EXPECT_EQ(window.childAt(bars()[2]->geometry().center()), bars()[2]); // the newest on top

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
    clock.advance(5000); // the cancelled timer never fires
}

TEST_F(FlashBarTest, SwipingSidewaysDismisses)
{
    QFuture<void> result = CFlashBarExtension::showCInfoBar(&window, QStringLiteral("Přejeďte"));
    clock.advance(300);
    CFlashBar *bar = bars().value(0);
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(40, 20));
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 22), bar->mapToGlobal(QPointF(300, 22)), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(300, 22));
    clock.advance(200);
    EXPECT_TRUE(result.isFinished());
}

TEST(FlashBarLayout, PlacementAndBodies)
{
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
    EXPECT_EQ(window.findChildren<CFlashBar *>().size(), 3); // deleted later
    EXPECT_TRUE(bars[0]->controller()->isClosing());
    EXPECT_FALSE(bars[1]->controller()->isClosing());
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
