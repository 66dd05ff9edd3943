/*
 * Checks the tile widgets on a test window: their geometry, colours, animations, and which widget
 * takes a click. A typical test mounts a tile, changes it through a setter or a simulated mouse
 * event, lets time or pending events pass, and then reads rectangles and colours back through the
 * tile's accessors. Callbacks are lambdas that count into locals of the test, so a click is judged
 * by the counters. Expected positions are written as sums of their parts, such as 16 + 36 + 16, so
 * that a failure points at the gap or width that changed.
 */
#include "../sample_icons.h"
#include "support/screen/screen_test.h"

#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/core/c_selectable_surface.h"
#include "tovrik_ui/components/switch/c_switch.h"
#include "tovrik_ui/components/tiles/c_icon_tile.h"
#include "tovrik_ui/components/tiles/c_option_select_tile.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/components/tiles/c_stat_row.h"
#include "tovrik_ui/components/tiles/icon_square.h"
#include "tovrik_ui/constants/c_icons.h"

#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace sample_icons;
using namespace tovrik_ui;

namespace {

// The fixture adds a click that travels through the window. QTest's widget overloads hand the
// event to the widget they are given; here the window does the hit test, so a child lying over the
// point gets the click first, as with a real mouse.
class TilesTest : public testsupport::ScreenTest {
protected:
    // Clicks the window where `widget` is (the window finds the widget that takes the click).
    void clickOn(QWidget *widget, QPoint at = {-1, -1})
    {
        // A negative x means that no point was given, as in the default {-1, -1}, and selects the
        // widget's centre. A point such as (60, 8) is used as it is.
        const QPoint local = at.x() < 0 ? widget->rect().center() : at;
        // The window handle expects window coordinates, so the local point is mapped up to the
        // host first. Unmapped, a click on a tile further down would land near the window's top
        // left corner.
        QTest::mouseClick(host().windowHandle(), Qt::LeftButton, {}, widget->mapTo(&host(), local));
        // Lets pending events, and whatever the click posted, run before the caller checks its
        // counters.
        QTest::qWait(0);
    }
};

TEST_F(TilesTest, IconTileIndentsSixteenPerLevelUpToThree)
{
    struct Row {
        int depth;
        qreal indent;
    };
    // Depths 3 and 5 both expect 48, because the depth is capped at 3 and 3 × 16 = 48.
    const Row rows[] = {{0, 0}, {1, 16}, {3, 48}, {5, 48}};
    QList<CIconTile *> tiles;
    for (const Row &r : rows)
        tiles << mount(new CIconTile(QStringLiteral("Room A"), house, green, {.depth = r.depth}));
    for (int i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(tiles[i]->indentWidth(), rows[i].indent) << rows[i].depth;
        // The square moves right by the bar and its 16 gap; it starts inside border and padding.
        const qreal shift = rows[i].indent > 0 ? rows[i].indent + 16 : 0;
        // Border 2 and padding 24 put the square at 26 when there is no indent. Depth 1 adds 16 +
        // 16 and gives 58; depth 3 adds 48 + 16 and gives 90.
        EXPECT_EQ(tiles[i]->squareRect().left(), 2 + 24 + shift) << rows[i].depth;
        if (rows[i].indent > 0) {
            EXPECT_EQ(tiles[i]->indentRect().height(), 8);
        }
        EXPECT_EQ(tiles[i]->textRect().left(), tiles[i]->squareRect().right() + 16);
    }
}

TEST_F(TilesTest, IconTileSquareColourWhileSelected)
{
    struct Row {
        const char *name;
        bool selected;
        std::optional<QColor> active;
        QRgb square;
    };
    // The active colour needs both a selected tile and a colour that is set. In the second and
    // fourth rows one of the two is missing and the square shows 0xFF42AF8B. The first row takes
    // its colour from an untouched CIconTileOptions, so it also pins that default to 0xFF8E92FE.
    const Row rows[] = {
        {"selected, default active colour", true, CIconTileOptions{}.activeIconBackgroundColor, 0xFF8E92FE},
        {"selected, given none", true, std::nullopt, 0xFF42AF8B},
        {"selected, given orange", true, QColor::fromRgba(0xFFE49329), 0xFFE49329},
        {"not selected", false, QColor::fromRgba(0xFF8E92FE), 0xFF42AF8B},
    };
    for (const Row &r : rows) {
        // The colours can be read without mounting. The tile lives on the stack for one pass and
        // is given no parent that would also delete it.
        CIconTile tile(QStringLiteral("Garage"), house, green, {.activeIconBackgroundColor = r.active, .selected = r.selected});
        EXPECT_EQ(tile.iconSquareColor().rgba(), r.square) << r.name;
        EXPECT_EQ(tile.surfaceTypeNow(), r.selected ? CSurfaceType::selected : CSurfaceType::input) << r.name;
    }
}

TEST_F(TilesTest, ClearableTilesKeepTheirTitlesInLineAndClearWithoutTapping)
{
    int taps = 0, clears = 0;
    auto *selected = mount(new CIconTile(QStringLiteral("Kitchen"), house, green,
                                         {.selected = true, .onTap = [&] { ++taps; }, .mode = CIconTileMode::clearable,
                                          .onClear = [&] { ++clears; }}));
    auto *unselected = mount(new CIconTile(QStringLiteral("Cellar"), house, green,
                                           {.onTap = [&] { ++taps; }, .mode = CIconTileMode::clearable, .onClear = [&] { ++clears; }}));
    auto *checkable = mount(new CIconTile(QStringLiteral("Attic"), house, green, {.onTap = [&] { ++taps; }}));
    EXPECT_EQ(selected->trailingRect().width(), 24);
    // Moving the selected tile's text rectangle down must give exactly the unselected one: same
    // left, width and height. The hidden clear button therefore keeps its room, and a title does
    // not jump when its tile is selected.
    EXPECT_EQ(unselected->textRect(), selected->textRect().translated(0, unselected->textRect().top() - selected->textRect().top()));
    EXPECT_EQ(checkable->textRect().right(), selected->textRect().right());
    EXPECT_TRUE(selected->clearButton()->isVisible());
    EXPECT_FALSE(unselected->clearButton()->isVisible());

    // The event goes straight to the button. If the button left it unaccepted, Qt would offer it
    // to the parent tile and taps would become 1.
    QTest::mouseClick(selected->clearButton(), Qt::LeftButton);
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(taps, 0);
    // A point near the left edge, away from the clear button on the right, reaches the tile
    // itself.
    QTest::mouseClick(selected, Qt::LeftButton, {}, QPoint(40, 20));
    EXPECT_EQ(taps, 1);
    // The button goes at once with the selection: no time is advanced before the check.
    selected->setSelected(false);
    EXPECT_FALSE(selected->clearButton()->isVisible());
}

TEST_F(TilesTest, CheckmarkShrinksAndFadesAndTheCaretTurns)
{
    auto *tile = mount(new CIconTile(QStringLiteral("Attic"), house, green, {.selected = true}));
    // A tile built as selected starts in the end state instead of animating into it.
    EXPECT_EQ(tile->checkOpacity(), 1);
    EXPECT_EQ(tile->checkScale(), 1);
    tile->setSelected(false);
    // This stops part-way through the animation, hence bounds below instead of exact values.
    advance(64);
    // The scale eases out (ahead of the fade), both on their way to 0.
    EXPECT_GT(tile->checkOpacity(), 0.3);
    EXPECT_LT(tile->checkOpacity(), 0.7);
    EXPECT_LT(tile->checkScale(), tile->checkOpacity());
    // A full duration on top of the 64 ms already spent goes past the end, where both values must
    // be exactly 0.
    advance(CIconTile::animationMs);
    EXPECT_EQ(tile->checkOpacity(), 0);
    EXPECT_EQ(tile->checkScale(), 0);

    auto *folder = mount(new CIconTile(QStringLiteral("Tools"), house, green, {.mode = CIconTileMode::expandable}));
    EXPECT_EQ(folder->trailingRect().width(), 20);
    folder->setExpanded(true);
    advance(80);
    EXPECT_GT(folder->caretTurn(), 0.1);
    EXPECT_LT(folder->caretTurn(), 0.4);
    advance(CIconTile::animationMs);
    EXPECT_EQ(folder->caretTurn(), 0.5);
}

TEST_F(TilesTest, TitlesArePlainText)
{
    auto *tile = mount(new CIconTile(QStringLiteral("<b>Box</b>"), CIcons::package, green, {.subtitle = QStringLiteral("<i>x</i>")}));
    auto *row = mount(new COptionTile(QStringLiteral("<b>Box</b>")));
    EXPECT_EQ(tile->title(), "<b>Box</b>");
    EXPECT_EQ(row->title(), "<b>Box</b>");
    // Laid out with its tags: wider than the word alone.
    const TextStyle bold = AppTextStyles::bold16();
    // Both tiles have the same icon and subtitle, so the title makes the difference. Read as
    // markup it would shrink to the bare word, and the two widths would be equal.
    EXPECT_GT(tile->sizeHint().width(), CIconTile(QStringLiteral("Box"), CIcons::package, green, {.subtitle = QStringLiteral("<i>x</i>")}).sizeHint().width());
    EXPECT_NEAR(TextBlock(QStringLiteral("<b>Box</b>"), bold).lineSize().width(), bold.metrics().horizontalAdvance(QStringLiteral("<b>Box</b>")), 2);
}

TEST_F(TilesTest, OptionTileShowsTheStyledSubtitleFirstAcrossTheWidth)
{
    auto *tile = mount(new COptionTile(
        QStringLiteral("Sailboat"),
        {.subtitleSpan = [](const CustomColorScheme &s) { return s.textStyles.bold14PrimaryTextSpan(QStringLiteral("Styled first")); },
         .leading = new CColoredIconButton(CColoredButtonType::big, lightColorScheme().accentGray, pencil),
         .trailing = new CSwitch(false, [](bool) {}),
         .subtitle = QStringLiteral("This will enable you to have your own boat.")}));
    const QRectF span = tile->subtitleSpanRect(), subtitle = tile->subtitleRect();
    EXPECT_EQ(span.bottom(), subtitle.top());
    EXPECT_EQ(span.left(), 16);
    // The 32 is the padding of 16 on both sides.
    EXPECT_EQ(span.width(), tile->width() - 32);
    // The row: leading, 16, title, 16, trailing; the subtitles 16 under the row.
    EXPECT_EQ(tile->leading()->geometry().left(), 16);
    // The big button is 36 wide, so the title starts at 16 + 36 + 16 = 68.
    EXPECT_EQ(tile->titleRect().left(), 16 + 36 + 16);
    EXPECT_EQ(tile->titleRect().right(), tile->trailing()->geometry().left() - 16);
    // geometry() is a QRect, whose bottom() is top + height - 1. The 1 is added back to reach the
    // real lower edge before the gap of 16.
    EXPECT_EQ(span.top(), tile->leading()->geometry().bottom() + 1 + 16);
    EXPECT_EQ(tile->subtitleSpanBlock().runs()[0].style.weight, 700);
    EXPECT_EQ(tile->subtitleBlock().runs()[0].style.color, lightColorScheme().textTertiary);
}

TEST_F(TilesTest, OptionTileIsAsTallAsItsStyledSubtitleWrapsAtEachWidth)
{
    // Regular and bold runs in one styled subtitle, the only subtitle (an invitation's row).
    auto *tile = mount(new COptionTile(
        QStringLiteral("new@example.com"),
        {.subtitleSpan = [](const CustomColorScheme &s) {
             // The outer span has neither text nor style of its own; it groups the three runs so
             // that they wrap as one text.
             return TextSpan{.text = {}, .style = std::nullopt,
                             .children = {s.textStyles.regular14TertiaryTextSpan(QStringLiteral("For role: ")),
                                          s.textStyles.bold14TertiaryTextSpan(QStringLiteral("Administrator")),
                                          s.textStyles.regular14TertiaryTextSpan(QStringLiteral(" • about a month ago"))}};
         },
         .leading = new CColoredIconButton(CColoredButtonType::small, lightColorScheme().accentGray, pencil)}));
    int lastHeight = 0;
    // The widths go down, so the height may stay or grow but not shrink. Starting lastHeight at 0
    // lets the first pass through.
    for (const int width : {420, 240, 160}) {
        SCOPED_TRACE(width);
        host().resize(width, host().height());
        // The new width reaches the tile through the layout, so the geometry is read after
        // settling.
        settle();
        const QRectF span = tile->subtitleSpanRect();
        const int lines = tile->subtitleSpanBlock().lineCount(span.width());
        EXPECT_EQ(tile->height(), tile->heightForWidth(tile->width()));
        EXPECT_EQ(span.bottom() + 16, tile->height()); // the whole last line, then the padding
        EXPECT_GE(span.height(), lines * AppTextStyles::regular14().metrics().height() - 1);
        EXPECT_GE(tile->height(), lastHeight);
        // Makes sure that wrapping really took place. If the text fitted on one line at all three
        // widths, the checks above would show little.
        if (width == 160) {
            EXPECT_GT(lines, 1);
        }
        lastHeight = tile->height();
    }
}

TEST_F(TilesTest, ATileWithoutATapLeavesThePressToTheAreaAroundIt)
{
    // A selectable surface holding an option row (the filter rows of the filter sheet): a click
    // anywhere, the row's leading button included, reaches the surface.
    int surfaceTaps = 0, rowTaps = 0;
    auto *inner = new COptionTile(QStringLiteral("Location"),
                                  {.leading = new CColoredIconButton(CColoredButtonType::big, green, CIcons::mapPin)});
    auto *surface = mount(new CSelectableSurface(false, [&] { ++surfaceTaps; }, inner, CSurfaceType::input));
    // Sent through the window, the press hits the button first and has to pass up through the row
    // to the surface.
    clickOn(inner->leading());
    EXPECT_EQ(surfaceTaps, 1);
    clickOn(inner, QPoint(inner->width() / 2, 8));
    EXPECT_EQ(surfaceTaps, 2);
    (void)surface;

    auto *tappable = mount(new COptionTile(QStringLiteral("Theme"), {.onTap = [&] { ++rowTaps; }}));
    QTest::mousePress(tappable, Qt::LeftButton, {}, QPoint(20, 20));
    // The press is held for 100 ms because the shrinking is animated and has to be seen before the
    // release.
    advance(100);
    EXPECT_LT(tappable->pressScale().scale(), 1); // a tile with a tap presses in
    QTest::mouseRelease(tappable, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(rowTaps, 1);
}

TEST_F(TilesTest, OptionSelectTileMarksTheChoice)
{
    auto *tile = mount(new COptionSelectTile(QStringLiteral("My Title"), pencil, true));
    EXPECT_EQ(tile->type(), CSurfaceType::selected);
    EXPECT_EQ(tile->square()->fill().rgba(), 0xFF8E92FEu);
    EXPECT_TRUE(tile->check()->isVisible());
    // Taken before deselecting, as the title is expected to grow into the room that the check
    // gives up.
    const QRectF withCheck = tile->tile()->titleRect();
    tile->setSelected(false);
    settle();
    EXPECT_EQ(tile->type(), CSurfaceType::elevated);
    EXPECT_EQ(tile->square()->fill(), lightColorScheme().accentGray);
    EXPECT_FALSE(tile->check()->isVisible());
    EXPECT_GT(tile->tile()->titleRect().width(), withCheck.width()); // no trailing view now
}

TEST_F(TilesTest, StatRowDimsAtZeroButStillTaps)
{
    int taps = 0;
    auto *total = mount(new CStatRow(CIcons::package, green, QStringLiteral("Total Items"), 42));
    auto *locations = mount(new CStatRow(CIcons::mapPin, QColor::fromRgba(0xFFE49329), QStringLiteral("Locations"), 8, [&] { ++taps; }));
    // With the last argument true, the row is muted at 0 and loses its chevron although it has a
    // tap callback.
    auto *expiring = mount(new CStatRow(CIcons::warning, QColor::fromRgba(0xFFCD4266), QStringLiteral("Expiring"), 0, [&] { ++taps; }, true));
    EXPECT_FALSE(total->showsChevron());
    EXPECT_TRUE(locations->showsChevron());
    EXPECT_FALSE(expiring->showsChevron());
    EXPECT_TRUE(expiring->isMuted());
    EXPECT_EQ(expiring->rowColor(), lightColorScheme().textDisabled);
    // The square uses the icon's colour at alpha 38 of 255, about 15 %, while the icon keeps full
    // strength.
    EXPECT_EQ(locations->square()->fill().rgba(), CustomColorScheme::withAlpha(QColor::fromRgba(0xFFE49329), 38).rgba());
    EXPECT_EQ(locations->square()->iconColor().rgba(), 0xFFE49329u);
    // Wider with the chevron: value, 8, chevron 16.
    EXPECT_GT(locations->trailing()->width(), expiring->trailing()->width() + 16);

    // The muted row still reports its click, so one click on each of the two rows makes 2.
    QTest::mouseClick(expiring, Qt::LeftButton);
    QTest::mouseClick(locations, Qt::LeftButton);
    EXPECT_EQ(taps, 2);
    expiring->setValue(3);
    EXPECT_FALSE(expiring->isMuted());
    EXPECT_TRUE(expiring->showsChevron());
    EXPECT_EQ(expiring->rowColor().rgba(), 0xFFCD4266u);
}

} // namespace
