/*
 * Loads bundled animations and a picture through their asset descriptors and judges the animations
 * by the pixels they render, so one that loads but paints nothing still fails. drawnPixels() turns
 * a frame into two counts, which the loading and recolouring tests compare with thresholds.
 * Playback is checked on the fixture's clock, moved with advance(). The last test lays the views
 * side by side for a screenshot.
 */
#include "support/screen/screen_test.h"

#include "tovrik/presentation/assets/assets.h"

#include <QHBoxLayout>
#include <QImage>

using namespace tovrik;

namespace {

// Counts the pixels of `image` that are drawn opaquely, and those of them close to `color`.
std::pair<int, int> drawnPixels(const QImage &image, QColor color)
{
    int drawn = 0;
    int matching = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            // Antialiased edges are partly transparent, so they are left out of both counts;
            // otherwise a fully tinted drawing could miss the share asked for below.
            if (c.alpha() < 250)
                continue;
            ++drawn;
            // Each channel may be off by at most 7, which absorbs rounding: a red of 205 matches
            // 198 to 212.
            if (qAbs(c.red() - color.red()) < 8 && qAbs(c.green() - color.green()) < 8 && qAbs(c.blue() - color.blue()) < 8)
                ++matching;
        }
    return {drawn, matching};
}

class AssetsTest : public testsupport::ScreenTest {};

TEST_F(AssetsTest, EveryAnimationLoadsAndDraws)
{
    for (const AnimationGenImage &asset : {Assets::lottie::delete_, Assets::lottie::plusBlue2,
                                           Assets::lottie::emptyStateAnimation, Assets::lottie::animationSmileSimple}) {
        SCOPED_TRACE(asset.path().toStdString());
        // The view is not put into a window here, so the test owns and deletes it.
        std::unique_ptr<tovrik_ui::CVectorAnimation> view(asset.animation(150));
        ASSERT_TRUE(view->isLoaded());
        EXPECT_GT(view->totalFrames(), 1);
        EXPECT_EQ(view->sizeHint().height(), 150);
        EXPECT_GT(drawnPixels(view->renderFrame(0, {150, 150}), Qt::black).first, 500);
    }
    std::unique_ptr<tovrik_ui::CVectorAnimation> sized(Assets::lottie::plusBlue2.animation(100, 100));
    EXPECT_EQ(sized->sizeHint(), QSize(100, 100));
    std::unique_ptr<tovrik_ui::CVectorAnimation> missing(AnimationGenImage(":/lottie/none.json").animation(40));
    EXPECT_FALSE(missing->isLoaded());
    EXPECT_TRUE(missing->renderFrame(0, {40, 40}).isNull());
}

TEST_F(AssetsTest, DelegatesRecolourTheNamedLayers)
{
    // fromRgba() reads alpha first: opaque, then red 205, green 66, blue 102.
    const QColor red = QColor::fromRgba(0xFFCD4266);
    std::unique_ptr<tovrik_ui::CVectorAnimation> plain(Assets::lottie::animationSmileSimple.animation(120));
    std::unique_ptr<tovrik_ui::CVectorAnimation> tinted(
        Assets::lottie::animationSmileSimple.animation(120, std::nullopt, {{"**", red}}));
    const auto [plainDrawn, plainRed] = drawnPixels(plain->renderFrame(0, {120, 120}), red);
    const auto [tintedDrawn, tintedRed] = drawnPixels(tinted->renderFrame(0, {120, 120}), red);
    // The untinted frame has none of this red, so the red counted in the tinted one comes from the
    // delegate.
    EXPECT_EQ(plainRed, 0);
    EXPECT_GT(tintedDrawn, 300);
    // Integer arithmetic: with 301 drawn pixels the bound is 270, so at least 271 must be red.
    EXPECT_GT(tintedRed, tintedDrawn * 9 / 10);

    // Only the plus ("jia") turns green; the circle stays blue.
    const QColor green = QColor::fromRgba(0xFF42AF8B);
    std::unique_ptr<tovrik_ui::CVectorAnimation> plus(
        Assets::lottie::plusBlue2.animation(100, 100, {{"jia.**", green}}));
    const QImage frame = plus->renderFrame(0, {100, 100});
    // The colours are compared exactly, so both points must lie inside flat areas: the centre on
    // the plus, and (50, 90) on the circle below it.
    EXPECT_EQ(QColor::fromRgba(frame.pixel(50, 50)).rgb(), green.rgb());
    EXPECT_EQ(QColor::fromRgba(frame.pixel(50, 90)).rgb(), QColor::fromRgba(0xFF5155D1).rgb());
}

TEST_F(AssetsTest, PlaysOnTheAnimationClockWhileShown)
{
    auto *view = mount(Assets::lottie::delete_.animation(150), 300, 200);
    EXPECT_EQ(view->currentFrame(), 0);
    advance(500);  // 15 frames at 30 per second
    EXPECT_EQ(view->currentFrame(), 15);
    advance(1600);  // past the end of its 60 frames: it loops
    // 2100 ms in all make 63 frames, and 63 - 60 = 3.
    EXPECT_EQ(view->currentFrame(), 3);
}

TEST_F(AssetsTest, SvgPictureFitsItsBox)
{
    auto *picture = mount(Assets::illustrations::houseSearchingIllustration.svg(), 300, 120);
    EXPECT_TRUE(picture->isLoaded());
    // The hint stays at 240 by 200 although the picture is mounted at 300 by 120.
    EXPECT_EQ(picture->sizeHint(), QSize(240, 200));
    const std::unique_ptr<tovrik_ui::CSvgPicture> missing(SvgGenImage(":/illustrations/none.svg").svg());
    EXPECT_FALSE(missing->isLoaded());
}

} // namespace

namespace {

TEST_F(AssetsTest, Screenshot)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->addWidget(Assets::lottie::delete_.animation(150));
    layout->addWidget(Assets::lottie::plusBlue2.animation(100, 100));
    layout->addWidget(Assets::lottie::emptyStateAnimation.animation(150));
    layout->addWidget(Assets::lottie::animationSmileSimple.animation(150));
    auto *picture = Assets::illustrations::houseSearchingIllustration.svg();
    picture->setFixedSize(180, 150);
    layout->addWidget(picture);
    mount(row, 900, 180);
    // At 30 frames per second 400 ms reach frame 12, so the picture shows the first animation
    // under way.
    advance(400);
    shoot("asset_views");
}

} // namespace
