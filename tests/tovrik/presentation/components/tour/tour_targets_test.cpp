#include "../layout/items_screen_fixture.h"

#include "tovrik/presentation/components/tour/showcase_overlay.h"
#include "tovrik/presentation/pages/feature_tour/feature_tour_wrapper.h"
#include "tovrik/presentation/pages/items/items_page.h"
#include "tovrik/presentation/providers/feature_tour_providers.h"
#include "tovrik/i18n/app_locale.h"

#include <QTest>

using namespace layouttest;
using namespace tovrik;

namespace {

struct MoreOptionsCase {
    int width;
    // The control the step describes, on screen at that width.
    const char *target;
    const char *screenshot;
};

class TourTargetAtWidth : public ItemsScreenTest, public ::testing::WithParamInterface<MoreOptionsCase> {
protected:
    QList<ShowcaseOverlay *> overlays() { return host().window()->findChildren<ShowcaseOverlay *>(); }
    // Taps the dimmed corner, away from every target, until the highlight titled `title` shows.
    ShowcaseOverlay *tapOnUntil(const QString &title)
    {
        for (int step = 0; step < 5; ++step) {
            const auto shown = overlays();
            if (shown.size() != 1)
                return nullptr;
            if (shown.first()->titleText() == title)
                return shown.first();
            QTest::mouseClick(shown.first(), Qt::LeftButton, {}, QPoint(4, 4));
            advance(800);
        }
        return nullptr;
    }
    // The highlight as shown, then again once the texts are Czech.
    void shootInBothLanguages(const QString &name)
    {
        shoot(name);
        testsupport::await(AppLocale(AppLocale::cs).build());
        setTexts(testsupport::appTexts(AppLocale::cs));
        advance(ShowcaseOverlay::enterMs + 20);
        shoot(name + QStringLiteral("-czech"));
    }
};

// "More Options" describes the menu of statistics, history and label editing: on the desktop
// frame the sidebar's "More", on the narrow one the app bar's "⋯"; never the top bar's
// "Items filtration", which opens the filter sheet.
TEST_P(TourTargetAtWidth, MoreOptionsHighlightsTheMenuItDescribes)
{
    const MoreOptionsCase c = GetParam();
    start();
    auto *wrapper = mount(new FeatureTourWrapper(new ItemsPage), c.width, 800);
    advance(700);
    container().notifier(featureTourControllerProvider).startTour();
    advance(FeatureTourWrapper::startDelayMs + FeatureTourWrapper::highlightDelayMs + 400);

    ShowcaseOverlay *overlay = tapOnUntil(QStringLiteral("[4 / 5] More Options"));
    ASSERT_NE(overlay, nullptr);
    QWidget *target = shown<QWidget>(wrapper, QString::fromLatin1(c.target));
    ASSERT_NE(target, nullptr) << c.target;
    const QRectF place(QRect(target->mapTo(target->window(), QPoint(0, 0)) - overlay->mapTo(overlay->window(), QPoint(0, 0)), target->size()));
    EXPECT_TRUE(overlay->cutOut().contains(place));
    if (QWidget *topBar = shown<QWidget>(wrapper, QStringLiteral("desktopTopBar"))) {
        const QRect bar(topBar->mapTo(topBar->window(), QPoint(0, 0)) - overlay->mapTo(overlay->window(), QPoint(0, 0)), topBar->size());
        EXPECT_FALSE(overlay->cutOut().intersects(QRectF(bar))) << "nothing of the top bar is highlighted";
    }

    if (c.screenshot)
        shootInBothLanguages(QString::fromLatin1(c.screenshot));
}

INSTANTIATE_TEST_SUITE_P(Frames, TourTargetAtWidth,
                         ::testing::Values(MoreOptionsCase{1280, "moreMenu", "tour-more-options-1280"}, MoreOptionsCase{900, "moreMenu", nullptr},
                                           MoreOptionsCase{420, "itemsOptions", nullptr}));

class RoundButtonHighlight : public TourTargetAtWidth {};

// On the narrow frames the create button is a disc: the highlight is a circle around it, so the
// corners of its square bounds stay dimmed while the ring around the disc does not.
TEST_P(RoundButtonHighlight, FollowsTheDisc)
{
    const MoreOptionsCase c = GetParam();
    start();
    mount(new FeatureTourWrapper(new ItemsPage), c.width, 800);
    advance(700);
    container().notifier(featureTourControllerProvider).startTour();
    advance(FeatureTourWrapper::startDelayMs + FeatureTourWrapper::highlightDelayMs + 400);

    ShowcaseOverlay *overlay = tapOnUntil(QStringLiteral("[1 / 5] Create Items Quickly"));
    ASSERT_NE(overlay, nullptr);
    advance(ShowcaseOverlay::enterMs + 20);
    const QRectF hole = overlay->cutOut();
    ASSERT_EQ(hole.width(), hole.height());
    const QImage frame = overlay->window()->grab().toImage();
    const QPoint offset = overlay->mapTo(overlay->window(), QPoint(0, 0));
    const auto dimmed = [&](QPointF at) { return frame.pixelColor(at.toPoint() + offset).lightness() < 70; };
    const qreal r = hole.width() / 2;
    for (const QPointF corner : {hole.topLeft(), hole.topRight() - QPointF(1, 0), hole.bottomLeft() - QPointF(0, 1), hole.bottomRight() - QPointF(1, 1)}) {
        const QPointF inward = (hole.center() - corner) / r * 6; // 6 px into the square, well outside the circle
        EXPECT_TRUE(dimmed(corner + inward)) << corner.x() << "," << corner.y();
    }
    // Just inside the circle, beside the disc, the window shows undimmed.
    EXPECT_FALSE(dimmed(hole.center() - QPointF(0, r - 3)));
    EXPECT_FALSE(dimmed(hole.center() + QPointF(r - 3, 0)));

    if (c.screenshot)
        shootInBothLanguages(QString::fromLatin1(c.screenshot));
}

INSTANTIATE_TEST_SUITE_P(NarrowFrames, RoundButtonHighlight,
                         ::testing::Values(MoreOptionsCase{760, "createFab", nullptr}, MoreOptionsCase{420, "createFab", "tour-round-button-420"}));

} // namespace
