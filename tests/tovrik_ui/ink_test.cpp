/*
 * Presses and releases the mouse on tappable widgets and reads back the ink splash each one keeps,
 * either from its state (radius, opacity, active or not) or from pixels grabbed off the widget.
 * Time is driven by hand: a test presses, advances the fixture's clock by the length of a grow or
 * fade phase, then checks what the splash has become. Widgets go into the themed host and are
 * settled first, because press points and expected radii depend on the final sizes.
 */
#include "support/screen/themed_host.h"

#include "tovrik_ui/animation/manual_animation_clock.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/buttons/c_glass_button.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/buttons/c_multi_toggle_button.h"
#include "tovrik_ui/components/core/c_selectable_surface.h"
#include "tovrik_ui/components/extra/c_filter_chip.h"
#include "tovrik_ui/components/extra/c_status_chip.h"
#include "tovrik_ui/constants/c_icons.h"

#include <QLineF>
#include <QTest>
#include <gtest/gtest.h>

using namespace tovrik_ui;

namespace {
class InkTest : public ::testing::Test {
protected:
    // The order of these members matters: they are destroyed in reverse, so the host and its
    // widgets go first, then the scope, and the clock that the scope points at goes last.
    ManualAnimationClock clock;
    ScopedAnimationClock scope{&clock};
    testsupport::ThemedHost host;
};

TEST_F(InkTest, SplashGrowsToTheFarthestCornerAndFadesAfterTheTap)
{
    int taps = 0;
    auto *button = host.add(new CButton(CButtonType::primary, CButtonSize::medium, QStringLiteral("Uložit"), [&] { ++taps; }));
    button->setFixedSize(200, 48);
    host.settle();
    const QPoint at(10, 10);
    QTest::mousePress(button, Qt::LeftButton, {}, at);
    // Fatal on purpose, since the next lines index splash 0.
    ASSERT_EQ(button->ink().splashes().size(), 1);
    EXPECT_EQ(button->ink().splashes()[0].radius, 0);
    clock.advance(InkRipple::growMs);
    const InkRipple::Splash held = button->ink().splashes()[0];
    // The farthest corner from (10, 10) in a 200 by 48 button is the bottom right one, so the full
    // radius is the length of (190, 38), about 193.8.
    EXPECT_DOUBLE_EQ(held.radius, QLineF(at, QPointF(200, 48)).length());
    EXPECT_EQ(held.opacity, 1); // stays while held
    clock.advance(1000);
    EXPECT_EQ(button->ink().splashes()[0].opacity, 1);

    QTest::mouseRelease(button, Qt::LeftButton, {}, at);
    EXPECT_EQ(taps, 1);
    // Half the fade leaves about half the opacity; the full fade added after it brings the total
    // to one and a half fades, well past the end.
    clock.advance(InkRipple::fadeOutMs / 2);
    EXPECT_NEAR(button->ink().splashes()[0].opacity, 0.5, 0.05);
    clock.advance(InkRipple::fadeOutMs);
    EXPECT_FALSE(button->ink().isActive());

    // Released outside: no tap, and the splash is gone after the short cancel fade.
    QTest::mousePress(button, Qt::LeftButton, {}, at);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(400, 400));
    // The extra 16 ms carry the clock past the end of the cancel fade rather than exactly onto it.
    clock.advance(InkRipple::cancelMs + 16);
    EXPECT_FALSE(button->ink().isActive());
    EXPECT_EQ(taps, 1);
}

TEST_F(InkTest, OnlyTapAreasSplash)
{
    auto tap = [] {};
    struct Row {
        const char *name;
        TappableWidget *widget;
        QPoint at; // from the right edge when x is negative
        bool splashes;
    };
    // Made outside the table because two rows press the same chip, once on its label and once on
    // its close button.
    auto *chip = new CFilterChip(QStringLiteral("sklep"), tap);
    const Row rows[] = {
        {"button", new CButton(CButtonType::secondary, CButtonSize::small, QStringLiteral("Ano"), tap), {6, 6}, true},
        {"button without callback", new CButton(CButtonType::primary, CButtonSize::small, QStringLiteral("Ne")), {6, 6}, false},
        {"primaryDisabled with callback", new CButton(CButtonType::primaryDisabled, CButtonSize::small, QStringLiteral("Skenovat"), tap), {6, 6}, true},
        {"icon button", new CIconButton(CIcons::close, tap), {12, 12}, true},
        {"status chip without callback", new CStatusChip(QStringLiteral("Aktivní"), CAccentColor::green), {8, 8}, false},
        {"filter chip label", chip, {14, 10}, false},
        {"filter chip close button", chip, {-12, 14}, true},
        {"coloured icon button (press effect only)", new CColoredIconButton(CColoredButtonType::big, Qt::red, CIcons::close, tap), {10, 10}, false},
        {"glass button", new CGlassButton(CIcons::close, QStringLiteral("Zpět"), CGlassButtonSize::small, tap), {6, 6}, false},
    };
    for (const Row &r : rows) {
        // The chip appears in two rows; by the second it already has a parent and must not be
        // added again.
        if (!r.widget->parentWidget())
            host.add(r.widget, Qt::AlignLeft);
    }
    host.settle();
    for (const Row &r : rows) {
        // A negative x needs the laid-out width, hence the settle before this loop: -12 on a chip
        // 100 wide presses at x = 88.
        const QPoint at(r.at.x() < 0 ? r.widget->width() + r.at.x() : r.at.x(), r.at.y());
        QTest::mousePress(r.widget, Qt::LeftButton, {}, at);
        EXPECT_EQ(r.widget->ink().isActive(), r.splashes) << r.name;
        QTest::mouseRelease(r.widget, Qt::LeftButton, {}, at);
        // Lets this row's splash fade out, so that it cannot be taken for the next row's when both
        // press the same widget.
        clock.advance(1000);
    }
}

TEST_F(InkTest, SelectableSurfaceAndToggleOptionsPaintTheirSplashUnderTheContent)
{
    auto *surface = host.add(new CSelectableSurface(false, [] {}, new QWidget, CSurfaceType::card, QMargins(40, 20, 40, 20)));
    auto *toggle = host.add(new CMultiToggleButton({QStringLiteral("Místo"), QStringLiteral("Typ")}, 0, [](int) {}));
    host.settle();
    // Renders the widget anew on each call. The point indexes image pixels, so it equals a widget
    // position only at a device pixel ratio of 1.
    auto pixelAt = [](QWidget *w, QPoint p) { return w->grab().toImage().pixel(p); };

    // x = 20 falls within the left margin of 40, beside the content widget and not on it.
    const QPoint inSurface(20, 20);
    const QRgb before = pixelAt(surface, inSurface);
    QTest::mousePress(surface, Qt::LeftButton, {}, inSurface);
    clock.advance(InkRipple::growMs);
    // A lower grey value means a darker pixel, so the splash must darken the surface.
    EXPECT_LT(qGray(pixelAt(surface, inSurface)), qGray(before));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, inSurface);
    clock.advance(1000);
    EXPECT_EQ(pixelAt(surface, inSurface), before);

    // The second option's splash stays inside that option.
    const QRectF second = toggle->buttonRects()[1];
    const QPoint inOption = second.topLeft().toPoint() + QPoint(6, second.height() / 2);
    // Sampled before the press, as the reference that shows the first option unchanged while the
    // second one's splash is fully grown.
    const QRgb firstOption = pixelAt(toggle, toggle->buttonRects()[0].topLeft().toPoint() + QPoint(6, 6));
    const QRgb optionBefore = pixelAt(toggle, inOption);
    QTest::mousePress(toggle, Qt::LeftButton, {}, inOption);
    clock.advance(InkRipple::growMs);
    ASSERT_NE(toggle->inkOf(1), nullptr);
    EXPECT_TRUE(toggle->inkOf(1)->isActive());
    EXPECT_LT(qGray(pixelAt(toggle, inOption)), qGray(optionBefore));
    EXPECT_EQ(pixelAt(toggle, toggle->buttonRects()[0].topLeft().toPoint() + QPoint(6, 6)), firstOption);
    QTest::mouseRelease(toggle, Qt::LeftButton, {}, inOption);
}

TEST_F(InkTest, ScreenshotOfHeldSplashes)
{
    auto *button = host.add(new CButton(CButtonType::secondary, CButtonSize::large, QStringLiteral("Vytisknout štítky"), [] {}));
    auto *primary = host.add(new CButton(CButtonType::primary, CButtonSize::large, QStringLiteral("Uložit"), [] {}));
    auto *surface = host.add(new CSelectableSurface(false, [] {}, new QWidget, CSurfaceType::card, QMargins(40, 30, 40, 30)));
    host.settle();
    // None of the three presses is released, so all the splashes are still held when the picture
    // is taken.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(40, button->height() / 2));
    QTest::mousePress(primary, Qt::LeftButton, {}, QPoint(primary->width() - 60, 10));
    QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(surface->width() / 2, surface->height() / 2));
    clock.advance(90); // part-grown
    host.shoot(QStringLiteral("ink_splashes"));
    // The body has no expectation of its own; its result is the picture.
    SUCCEED();
}

} // namespace
