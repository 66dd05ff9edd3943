/*
 * Checks how a toggle splits its options into rows, and how its indicator and colours follow the
 * selected option. The row rule is tested as a plain calculation on text widths, without a widget.
 * The later tests put real toggles in a themed host, let it settle where geometry matters, then
 * read back rectangles, colours and the selection. The sliding test drives time through a manual
 * clock, so positions in mid-animation can be asserted. The last test renders several variants for
 * a screenshot.
 */
#include "support/screen/themed_host.h"

#include "tovrik_ui/animation/manual_animation_clock.h"
#include "tovrik_ui/components/buttons/c_label_with_multi_toggle_button.h"
#include "tovrik_ui/components/buttons/c_multi_toggle_button.h"
#include "tovrik_ui/utils/text_block.h"

#include <QTest>

#include <algorithm>
#include <gtest/gtest.h>

using namespace tovrik_ui;

namespace {
// Measured at run time, since the width depends on the font in use.
qreal textWidth(const char *s) { return TextBlock(QString::fromUtf8(s), AppTextStyles::regular14()).lineSize().width(); }
using Rows = QList<QList<int>>;
} // namespace

TEST(MultiToggleRows, Distribution)
{
    // Contained, 300 available inside the panel: the limit is 276.
    const qreal location = textWidth("Location"), category = textWidth("Category");
    // Guards the premise of the next check: two buttons as wide as the longer label plus 48, with
    // 8 between them, must fit in 276. With a wider font the test stops here instead of blaming
    // the distribution.
    ASSERT_LE(2 * (std::max(location, category) + 48) + 8, 276);
    EXPECT_EQ(CMultiToggleButton::calculateRowDistribution({location, category}, 300, true), (Rows{{0, 1}}));
    // The buttons of a row are equally wide: the widest option decides. Exactly at the limit
    // still fits; one more pixel opens a new row, however narrow the other option is.
    EXPECT_EQ(CMultiToggleButton::calculateRowDistribution({86, 86}, 300, true), (Rows{{0, 1}}));
    // A pair needs 2 * (widest + 48) + 8: 276 for 86, but 278 for 87, so the 20 moves down.
    EXPECT_EQ(CMultiToggleButton::calculateRowDistribution({87, 20}, 300, true), (Rows{{0}, {1}}));
    // Not contained: the limit is 292.
    EXPECT_EQ(CMultiToggleButton::calculateRowDistribution({94, 94}, 300, false), (Rows{{0, 1}}));
    // The same sum gives 292 for 94 and 294 for 95.
    EXPECT_EQ(CMultiToggleButton::calculateRowDistribution({95, 94}, 300, false), (Rows{{0}, {1}}));
    // An option wider than the limit gets a row of its own, even first.
    EXPECT_EQ(CMultiToggleButton::calculateRowDistribution({400, 20, 20, 400, 10}, 300, false),
              (Rows{{0}, {1, 2}, {3}, {4}}));
    // No options give no rows, rather than one empty row.
    EXPECT_EQ(CMultiToggleButton::calculateRowDistribution({}, 300, false), Rows{});
    // Three of four fit on a row: two rows of two rather than one left alone; five make three
    // and two.
    EXPECT_EQ(CMultiToggleButton::calculateRowDistribution({30, 30, 30, 30}, 300, true), (Rows{{0, 1}, {2, 3}}));
    // Each button takes 30 + 48 = 78. Three need 3 * 78 + 2 * 8 = 250 and fit in 276; four need
    // 336 and do not.
    EXPECT_EQ(CMultiToggleButton::calculateRowDistribution({30, 30, 30, 30, 30}, 300, true), (Rows{{0, 1, 2}, {3, 4}}));
}

TEST(MultiToggle, ExpandedRowsShareTheWidthAndTheIndicatorSlides)
{
    ManualAnimationClock clock;
    // Declaration order matters: the clock outlives the scope that holds its address, and both
    // outlive the host with its widgets.
    ScopedAnimationClock scope(&clock);
    testsupport::ThemedHost host(lightColorScheme(), 348);
    int tapped = -1;
    CMultiToggleButton::Options opts;
    opts.contained = true;
    opts.expanded = true;
    auto *toggle = host.add(new CMultiToggleButton({QStringLiteral("Location"), QStringLiteral("Category")}, 0,
                                                   [&](int i) { tapped = i; }, opts));
    host.settle();
    ASSERT_EQ(toggle->width(), 316);
    const QList<QRectF> rects = toggle->buttonRects();
    ASSERT_EQ(rects.size(), 2);
    // The panel keeps 8 on each side of the 316, leaving 300. Two buttons with 8 between them are
    // 146 wide each, so the second starts at 162.
    EXPECT_DOUBLE_EQ(rects[0].width(), (300 - 8) / 2.0);
    EXPECT_DOUBLE_EQ(rects[1].left(), 8 + (300 - 8) / 2.0 + 8);
    EXPECT_EQ(toggle->indicatorRect(), rects[0]); // the first place is taken without animation
    EXPECT_EQ(toggle->cornerRadius(), 8);

    QTest::mouseClick(toggle, Qt::LeftButton, {}, rects[1].center().toPoint());
    EXPECT_EQ(tapped, 1);
    EXPECT_EQ(toggle->selectedIndex(), 0); // the caller owns the selection
    toggle->setSelectedIndex(1);
    clock.advance(100);
    const QRectF moving = toggle->indicatorRect();
    EXPECT_GT(moving.left(), rects[0].left());
    // The upper bound lets the indicator run slightly past its target, so the test does not fix
    // the exact curve.
    EXPECT_LT(moving.left(), rects[1].left() + 5);
    clock.advance(1500);
    EXPECT_NEAR(toggle->indicatorRect().left(), rects[1].left(), 0.01);
}

TEST(MultiToggle, SelectionOutsideTheOptionsAndShortColourLists)
{
    CMultiToggleButton::Options opts;
    opts.selectionColors = {QColor::fromRgba(0xFF42AF8B)};
    testsupport::ThemedHost host;
    auto *toggle = host.add(new CMultiToggleButton({QStringLiteral("A"), QStringLiteral("B")}, 0, {}, opts));
    host.settle();
    EXPECT_EQ(toggle->selectionColor().rgba(), 0xFF42AF8Bu);
    toggle->setSelectedIndex(1);
    // The colour list has one entry, so the second option falls back to the default colour.
    EXPECT_EQ(toggle->selectionColor().rgba(), 0xFF5155D1u);
    toggle->setSelectedIndex(2);
    // Index 2 is past the last option: nothing is marked, and the indicator's rectangle is null.
    EXPECT_TRUE(toggle->indicatorRect().isNull());
    EXPECT_EQ(toggle->cornerRadius(), 12);
}

TEST(MultiToggleScreenshots, Layouts)
{
    testsupport::ThemedHost host(lightColorScheme(), 420);
    const QList<UiText> periods{QStringLiteral("Den"), QStringLiteral("Týden"), QStringLiteral("Měsíc"), QStringLiteral("Rok")};
    host.add(new CMultiToggleButton(periods, 1, {}));
    CMultiToggleButton::Options contained;
    contained.contained = true;
    contained.expanded = true;
    contained.icons = {IconData{0xE390}, IconData{0xE478}};
    host.add(new CMultiToggleButton({QStringLiteral("Položky"), QStringLiteral("Štítky")}, 0, {}, contained));
    CMultiToggleButton::Options surface;
    surface.surfaceType = CSurfaceType::card;
    surface.expanded = true;
    surface.selectionColors = {QColor::fromRgba(0xFF42AF8B), QColor::fromRgba(0xFFE49329), QColor::fromRgba(0xFFCD4266)};
    host.add(new CMultiToggleButton({QStringLiteral("Ověřeno"), QStringLiteral("Čeká na ověření"), QStringLiteral("Nenalezeno"),
                                     QStringLiteral("Ostatní")}, 2, {}, surface));
    host.add(new CLabelWithMultiToggleButton(QStringLiteral("Typ importu"), {QStringLiteral("Přidat"), QStringLiteral("Nahradit")}, 0, {}));
    host.shoot(QStringLiteral("multi_toggle_button"));
    // The test compares no values itself; it produces the image.
    SUCCEED();
}
