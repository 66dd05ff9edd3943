/*
 * Runs the onboarding page with stored settings and checks its paging, its pictures and how it
 * finishes. Each test mounts a page through open(), taps or drags it, and advances the animation
 * time by hand. Finishing stores a flag asynchronously and only then starts the feature tour and
 * calls the page's callback, so these tests wait for the store first.
 */
#include "tovrik/presentation/pages/onboarding/onboarding_page.h"

#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/pages/onboarding/onboarding_carousel.h"
#include "tovrik/presentation/pages/onboarding/onboarding_page_indicator.h"
#include "tovrik/presentation/pages/onboarding/onboarding_slide_view.h"
#include "tovrik/presentation/pages/onboarding/onboarding_slides.h"
#include "tovrik/presentation/pages/onboarding/tinted_svg_picture.h"
#include "tovrik/presentation/providers/feature_tour_providers.h"
#include "tovrik/presentation/stored_settings.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/utils/text_span_view.h"

#include "support/screen/screen_test.h"

#include <QTest>

using namespace tovrik;

namespace {

tovrik_ui::TextTable textsOf(AppLocale::Value language)
{
    return tovrik_ui::TextTable::of(testsupport::await(AppLocale(language).build()), AppLocale(language).languageCode());
}

class OnboardingPageTest : public testsupport::ScreenTest {
protected:
    // Can be called several times in one test. The overrides are installed on the first call only,
    // while each call mounts a new page; callers delete the previous one themselves.
    OnboardingPage *open(int width = 400, int height = 800)
    {
        if (!m_started)
            overrideProviders(settings.overrides());
        m_started = true;
        setTexts(textsOf(AppLocale::en));
        host().setMargins(0);
        // The callback only counts, so a test can tell one finish from two.
        auto *page = mount(new OnboardingPage([this] { ++openedItems; }), width, height);
        advance(100);
        return page;
    }
    QWidget *control(OnboardingPage *page, const char *name) { return page->findChild<QWidget *>(QLatin1String(name)); }
    // Also moves time on by 50, so an animation started by the tap is already under way when this
    // returns.
    void tap(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton);
        advance(50);
    }
    FeatureTourState tour() { return container().read(featureTourControllerProvider); }
    // Waits for the stored flag and then a little longer, so the page can act on it.
    void waitForStore()
    {
        testsupport::processEventsUntil([this] { return settings.current().hasSeenOnboarding; });
        advance(50);
    }

    testsupport::StoredSettings settings;
    int openedItems = 0;

private:
    bool m_started = false;
};

TEST_F(OnboardingPageTest, TheNextArrowTurnsThePagesUntilGetStartedTakesItsPlace)
{
    auto *page = open();
    shoot(QStringLiteral("onboarding_first"));
    EXPECT_TRUE(control(page, "onboardingSkip")->isVisible());
    EXPECT_FALSE(control(page, "onboardingGetStarted")->isVisible());

    tap(control(page, "onboardingNext"));
    // The tap has already used 50, so the turn is 175 in here and 375 in after the next advance,
    // which is past its end.
    advance(125); // ease-in: well short of halfway at half the time
    EXPECT_GT(page->carousel()->position(), 0);
    EXPECT_LT(page->carousel()->position(), 0.5);
    advance(200);
    EXPECT_DOUBLE_EQ(page->carousel()->position(), 1);
    // The wide dot marks the current page; the one just left must have shrunk back.
    EXPECT_EQ(page->indicator()->dotRect(1).width(), OnboardingPageIndicator::currentDotWidth);
    EXPECT_EQ(page->indicator()->dotRect(0).width(), OnboardingPageIndicator::dotSize);
    EXPECT_EQ(page->indicator()->dotColor(1), OnboardingSlides::accent(page->indicator()->scheme()));
    shoot(QStringLiteral("onboarding_second"));

    // Two more turns lead from page 1 to page 3, the last one.
    for (const char *shot : {"onboarding_third", "onboarding_last"}) {
        tap(control(page, "onboardingNext"));
        advance(OnboardingCarousel::pageChangeMs);
        shoot(QLatin1String(shot));
    }
    EXPECT_EQ(page->carousel()->currentPage(), 3);
    EXPECT_FALSE(control(page, "onboardingSkip")->isVisible());
    EXPECT_FALSE(control(page, "onboardingNext")->isVisible());
    EXPECT_TRUE(control(page, "onboardingGetStarted")->isVisible());
    setTexts(textsOf(AppLocale::cs));
    shoot(QStringLiteral("onboarding_last_czech"));
    EXPECT_EQ(static_cast<tovrik_ui::CButton *>(control(page, "onboardingGetStarted"))->labelText(), QStringLiteral("Začít"));
    // Arriving at the last page must not finish the onboarding; that takes a tap on the button.
    EXPECT_EQ(OnboardingPageTest::openedItems, 0);
}

TEST_F(OnboardingPageTest, ASwipeTurnsOnePageAndAShortDragSnapsBack)
{
    auto *page = open();
    QWidget *carousel = page->carousel();
    const QPoint middle = carousel->rect().center();
    auto drag = [&](int dx) {
        QTest::mousePress(carousel, Qt::LeftButton, {}, middle);
        advance(100);
        // Built by hand so that the event reports the left button as held without being its cause,
        // as Qt does while dragging.
        QMouseEvent move(QEvent::MouseMove, QPointF(middle + QPoint(dx, 0)), carousel->mapToGlobal(QPointF(middle + QPoint(dx, 0))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(carousel, &move);
        advance(100);
        QTest::mouseRelease(carousel, Qt::LeftButton, {}, middle + QPoint(dx, 0));
        advance(OnboardingCarousel::pageChangeMs + 50);
    };
    // On a page 400 wide, 30 is 7.5 percent and snaps back, while 150 is 37.5 percent and turns
    // the page.
    drag(-30);
    EXPECT_EQ(page->carousel()->position(), 0);
    drag(-150);
    EXPECT_EQ(page->carousel()->position(), 1);
    drag(150);
    EXPECT_EQ(page->carousel()->position(), 0);
    drag(150); // nothing before the first page
    EXPECT_EQ(page->carousel()->position(), 0);
}

TEST_F(OnboardingPageTest, ThePictureIsSmallerInWindowsUnder700High)
{
    // The two heights sit on either side of the limit: 700 still gets the large picture, 699 the
    // small one.
    for (const auto &[windowHeight, pictureHeight] : {std::pair{700, 280}, std::pair{699, 200}}) {
        SCOPED_TRACE(windowHeight);
        auto *page = open(400, windowHeight);
        const auto *slide = page->findChild<OnboardingSlideView *>();
        EXPECT_EQ(slide->picture()->height(), pictureHeight);
        EXPECT_EQ(slide->picture()->y(), OnboardingSlideView::pictureTop);
        delete page;
    }
}

TEST_F(OnboardingPageTest, ThePicturesAreDrawnInTheAccentAlone)
{
    for (const OnboardingSlide &slide : OnboardingSlides::all()) {
        SCOPED_TRACE(slide.picture.toStdString());
        const QImage image = TintedSvgPicture(slide.picture, &OnboardingSlides::accent).render({200, 150}, 1).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull());
        int painted = 0;
        QSet<int> alphas;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Faint pixels are left out because colours kept premultiplied in 8 bits get
                // coarse there. At alpha 64 one step is about 4, an error of up to 2, which the
                // tolerance of 3 still covers.
                if (c.alpha() < 64)
                    continue;
                ++painted;
                // Groups the opacity in steps of 32: the accepted values 64 to 255 fall into
                // groups 2 to 7, of which at least three must occur.
                alphas.insert(c.alpha() / 32);
                ASSERT_NEAR(c.red(), 0x51, 3);
                ASSERT_NEAR(c.green(), 0x55, 3);
                ASSERT_NEAR(c.blue(), 0xD1, 3);
            }
        }
        EXPECT_GT(painted, 2000);   // a picture, not a speck
        EXPECT_GE(alphas.size(), 3); // drawn in several shades of the one colour
    }
}

// Skipping from the first page and "Get Started" on the last finish alike.
TEST_F(OnboardingPageTest, FinishingStoresTheFlagStartsTheTourAndOpensTheItemsOnce)
{
    // Both rounds share one container and one settings store, so each has to undo what the other
    // left behind.
    for (const bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "skip" : "get started");
        // Clears the flag again and waits until that is stored; otherwise waitForStore() would
        // return at once in the second round.
        settings.service->updateSettings({});
        testsupport::processEventsUntil([this] { return !settings.current().hasSeenOnboarding; });
        openedItems = 0;
        auto *page = open();
        if (!skip) {
            for (int i = 0; i < 3; ++i) {
                tap(control(page, "onboardingNext"));
                advance(OnboardingCarousel::pageChangeMs);
            }
        }
        QWidget *finish = control(page, skip ? "onboardingSkip" : "onboardingGetStarted");
        tap(finish);
        // The second tap arrives while the page is finishing or done, and must not open the items
        // again.
        tap(finish);
        waitForStore();
        EXPECT_TRUE(settings.current().hasSeenOnboarding);
        EXPECT_TRUE(tour().isInDemoMode);
        EXPECT_EQ(tour().currentStep, FeatureTourStep::quickCreate);
        EXPECT_EQ(openedItems, 1);
        delete page;
        // Ends the tour, so that the demo mode seen in the next round is one that round has
        // started.
        container().notifier(featureTourControllerProvider).skipTour();
        testsupport::processEventsUntil([this] { return !tour().isInDemoMode; });
    }
}

TEST_F(OnboardingPageTest, APageLeftWhileTheFlagIsStoredStartsNothing)
{
    auto *page = open();
    // Clicks without tap(), whose advance could let the store finish before the page is deleted.
    QTest::mouseClick(control(page, "onboardingSkip"), Qt::LeftButton);
    delete page;
    testsupport::processEventsUntil([this] { return settings.current().hasSeenOnboarding; });
    // Gives a late continuation the chance to run. The flag is kept, but with the page gone
    // neither the tour nor the callback may follow.
    advance(100);
    EXPECT_TRUE(settings.current().hasSeenOnboarding);
    EXPECT_FALSE(tour().isInDemoMode);
    EXPECT_EQ(openedItems, 0);
}

} // namespace
