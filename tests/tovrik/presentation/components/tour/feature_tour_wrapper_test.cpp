#include "tovrik/presentation/components/tour/showcase_keys.h"
#include "tovrik/presentation/components/tour/showcase_overlay.h"
#include "tovrik/presentation/components/tour/themed_showcase.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/feature_tour/feature_tour_wrapper.h"
#include "tovrik/presentation/providers/feature_tour_providers.h"
#include "tovrik/presentation/app_texts.h"
#include "tovrik/presentation/stored_settings.h"

#include "support/screen/screen_test.h"

#include <QGridLayout>
#include <QTest>

using namespace tovrik;

namespace {

// Five boxes standing in for the items screen's tour targets, in a grid.
QWidget *targetsScreen()
{
    auto *screen = new QWidget;
    auto *grid = new QGridLayout(screen);
    grid->setContentsMargins(40, 40, 40, 40);
    grid->setSpacing(60);
    // The list keeps the addresses of the keys, which works because the accessors return
    // references. Its order matches the order of the tour's steps.
    const QList<std::pair<const ShowcaseKey *, tovrik_ui::UiText>> targets{
        {&ShowcaseKeys::fabButton(), localised(&Translations::tourQuickCreateTitle)},
        {&ShowcaseKeys::searchInput(), localised(&Translations::tourSearchTitle)},
        {&ShowcaseKeys::itemCard(), localised(&Translations::tourEditTitle)},
        {&ShowcaseKeys::moreMenu(), localised(&Translations::tourMoreMenuTitle)},
        {&ShowcaseKeys::tourComplete(), localised(&Translations::tourCompleteTitle)},
    };
    for (int i = 0; i < targets.size(); ++i) {
        auto *box = new QWidget;
        box->setFixedSize(120, 48);
        // Three boxes fill a row: index 2 lands in row 0, column 2, and index 4 in row 1, column
        // 1.
        grid->addWidget(new ThemedShowcase(*targets[i].first, targets[i].second, localised(&Translations::tourSearchDescription), box), i / 3,
                        i % 3, Qt::AlignCenter);
    }
    return screen;
}

class FeatureTourWrapperTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        // The overrides and texts must be set before the wrapper is mounted, since it reads both
        // from its surroundings.
        overrideProviders(settings.overrides());
        setTexts(testsupport::appTexts());
        wrapper = mount(new FeatureTourWrapper(targetsScreen()), 800, 600);
    }
    FeatureTourController &tour() { return container().notifier(featureTourControllerProvider); }
    // Searches the whole window anew on each call, so a result kept from before a tap may name an
    // overlay that is gone.
    QList<ShowcaseOverlay *> overlays() const { return wrapper->window()->findChildren<ShowcaseOverlay *>(); }
    // Taps the dimmed area in the top-left corner, away from every target and tooltip.
    void tapDimmedArea(ShowcaseOverlay *overlay)
    {
        // The grid's margin is 40 px and a highlight reaches 8 px beyond its target, so the first
        // 32 px from the corner stay clear of cut-outs.
        QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(4, 4));
        advance(ShowcaseOverlay::enterMs + 20);
    }

    testsupport::StoredSettings settings;
    FeatureTourWrapper *wrapper = nullptr;
};

// The clock stands at 300 + 999 = 1299 ms after the first start, one short of the highlight. A
// restart by the second call would delay it to 1600 ms. The further 1000 ms reach 2300 ms, past
// the moment when a second sequence would add its own overlay.
TEST_F(FeatureTourWrapperTest, TwoStartsRunOneSequenceWhoseFirstHighlightComesAfter1300Ms)
{
    tour().startTour();
    advance(300);
    tour().startTour();
    advance(999);
    EXPECT_TRUE(overlays().isEmpty());
    EXPECT_TRUE(wrapper->isStarted());

    advance(1);
    ASSERT_EQ(overlays().size(), 1);
    advance(1000);
    EXPECT_EQ(overlays().size(), 1);
    EXPECT_EQ(overlays().first()->titleText(), "[1 / 5] Create Items Quickly");
}

TEST_F(FeatureTourWrapperTest, FiveTapsCountOneToFiveThenStoreTheSkipAndEndTheDemo)
{
    tour().startTour();
    advance(FeatureTourWrapper::startDelayMs + FeatureTourWrapper::highlightDelayMs + ShowcaseOverlay::enterMs);
    const QStringList titles{"[1 / 5] Create Items Quickly", "[2 / 5] Powerful Search", "[3 / 5] Edit Anytime", "[4 / 5] More Options",
                             "[5 / 5] You're All Set!"};
    for (int step = 0; step < 5; ++step) {
        ASSERT_EQ(overlays().size(), 1) << step;
        ShowcaseOverlay *overlay = overlays().first();
        EXPECT_EQ(overlay->titleText(), titles[step]);
        // The provider counts from 0 while the titles count from 1: step 2 goes with "[3 / 5]".
        EXPECT_EQ(container().read(showcaseStepIndexProvider), step);
        if (step == 2) {
            // A tap on the tooltip itself does nothing.
            QTest::mouseClick(overlay, Qt::LeftButton, {}, overlay->tooltipRect().center().toPoint());
            advance(ShowcaseOverlay::enterMs + 20);
            // Compares the pointer, so a replacement overlay with the same title would fail as
            // well.
            ASSERT_EQ(overlays(), QList<ShowcaseOverlay *>{overlay});
        }
        tapDimmedArea(overlay);
        // The fifth tap ends the tour, so demo mode is expected to last through the first four.
        if (step < 4) {
            EXPECT_TRUE(container().read(isInDemoModeProvider));
        }
    }
    // Leaving demo mode follows asynchronous work, so the test processes events until the provider
    // changes instead of relying on a fixed time.
    testsupport::processEventsUntil([this] { return !container().read(isInDemoModeProvider); });
    advance(100);
    EXPECT_TRUE(overlays().isEmpty());
    EXPECT_TRUE(settings.current().hasSkippedFeatureTour);
    // Tapping through to the last step is stored as a skip, and the completed flag stays false.
    EXPECT_FALSE(settings.current().hasCompletedFeatureTour);
    EXPECT_FALSE(container().read(isInDemoModeProvider));
    EXPECT_FALSE(wrapper->isStarted());
}

// Escape, wherever the focus is, ends the tour as its skip does.
TEST_F(FeatureTourWrapperTest, EscapeEndsTheTourAtOnce)
{
    tour().startTour();
    advance(FeatureTourWrapper::startDelayMs + FeatureTourWrapper::highlightDelayMs + ShowcaseOverlay::enterMs);
    // Moves to the second step first, so Escape is tried in the middle of the tour.
    tapDimmedArea(overlays().first());
    ASSERT_EQ(overlays().size(), 1);
    EXPECT_EQ(overlays().first()->titleText(), "[2 / 5] Powerful Search");
    wrapper->window()->activateWindow();
    // The key goes to the window and not to the overlay, which shows that the tour needs no focus
    // of its own to hear it.
    QTest::keyClick(wrapper->window(), Qt::Key_Escape);
    testsupport::processEventsUntil([this] { return !container().read(isInDemoModeProvider); });
    advance(ShowcaseOverlay::enterMs + 20);
    EXPECT_TRUE(overlays().isEmpty());
    EXPECT_TRUE(settings.current().hasSkippedFeatureTour);
    EXPECT_FALSE(container().read(isInDemoModeProvider));
    EXPECT_FALSE(wrapper->isStarted());
}

TEST_F(FeatureTourWrapperTest, TheHighlightCutsTheTargetOutAndDimsTheRest)
{
    tour().startTour();
    advance(FeatureTourWrapper::startDelayMs + FeatureTourWrapper::highlightDelayMs + ShowcaseOverlay::enterMs);
    ASSERT_EQ(overlays().size(), 1);
    ShowcaseOverlay *overlay = overlays().first();
    QWidget *target = ShowcaseKeys::fabButton().currentView();
    // The target's position is mapped to the window so that it can be compared with the cut-out.
    // With 8 px added on each side, the 120 by 48 box gives a hole of 136 by 64.
    const QRect targetRect(target->mapTo(overlay->window(), QPoint(0, 0)), target->size());
    EXPECT_EQ(overlay->cutOut(), QRectF(targetRect).adjusted(-8, -8, 8, 8));
    EXPECT_FALSE(overlay->tooltipRect().intersects(overlay->cutOut()));

    const QImage frame = overlay->window()->grab().toImage();
    // Dimmed: black at 75 % over the window's background; the target's centre is not dimmed.
    const QColor corner = frame.pixelColor(2, 2);
    const QColor centre = frame.pixelColor(targetRect.center());
    // Black at 75 % leaves a quarter of the background's lightness: even white, 255, falls to
    // about 64, below the limit of 70.
    EXPECT_LT(corner.lightness(), 70);
    EXPECT_GT(centre.lightness(), corner.lightness() + 100);
}

} // namespace
