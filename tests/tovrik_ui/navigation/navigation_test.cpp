/*
 * Checks the app bar, the bottom bar and the sidebar items by mounting them in a test screen and
 * reading back their geometry, colours and icons. The fixture inherits mounting, time control and
 * screenshots, and adds a helper that expresses a widget's rectangle in an ancestor's coordinates.
 * Tests mount first, because positions and sizes mean something only after layout, then change
 * state and advance time to look at transitions midway and at their end. Clicks and hover events
 * are sent straight to the widgets, and taps are counted through callbacks into local variables.
 */
#include "support/screen/screen_test.h"

#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/navigation/c_app_bar.h"
#include "tovrik_ui/components/navigation/c_bottom_navbar.h"
#include "tovrik_ui/components/navigation/c_bottom_navbar_item.h"
#include "tovrik_ui/components/navigation/c_nav_item.h"
#include "tovrik_ui/components/navigation/nav_tooltip.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/text_block.h"

#include <QTest>
#include <QtMath>
#include <QVBoxLayout>

using namespace tovrik_ui;

namespace {
constexpr IconData list{0xE2F0}, scan{0xEBB6}, printer{0xE3DC}, gear{0xE270}, backIcon{0xE138}, house{0xE2C2};

class NavigationTest : public testsupport::ScreenTest {
protected:
    // The ancestor must really be a parent of the widget, as mapTo requires. QRect::right() and
    // bottom() name the last pixel inside, so distances measured from them below need an extra 1.
    QRect in(QWidget *w, QWidget *ancestor) { return {w->mapTo(ancestor, QPoint(0, 0)), w->size()}; }
};

// The selected look uses the same icon in the fill style. The callback keeps the pointer, so the
// counter must live as long as the item can be tapped.
CBottomNavbarItem *navbarItem(IconData icon, bool selected, bool disabled, int *taps)
{
    return new CBottomNavbarItem({icon, icon.inStyle(CIconStyle::fill), selected, disabled, [taps] { ++*taps; }});
}

TEST_F(NavigationTest, AppBarLayout)
{
    auto *leading = new CIconButton(backIcon, [] {});
    auto *action = new CIconButton(gear, [] {});
    int titleTaps = 0;
    // Designated initializers must follow the order in which the fields are declared; those left
    // out take their defaults.
    auto *bar = mount(new CAppBar({.title = UiText(QStringLiteral("Položky")), .titleIcon = IconData{0xE136}, .leading = leading,
                                   .actions = {action}, .onTitleTap = [&titleTaps] { ++titleTaps; }}));
    EXPECT_EQ(bar->height(), 72);
    EXPECT_EQ(in(leading, bar).left(), 12);
    EXPECT_EQ(in(bar->titleArea(), bar).left(), 12 + leading->width() + 16);
    // From left to right: 12 of padding, the leading button, 16, the title area, 16, the action,
    // 12 of padding. The title area takes whatever width is left between the two gaps.
    EXPECT_EQ(in(action, bar).left(), in(bar->titleArea(), bar).right() + 1 + 16);
    EXPECT_EQ(bar->width() - in(action, bar).right() - 1, 12);
    EXPECT_TRUE(bar->showsTitleIcon());
    QTest::mouseClick(bar->titleArea(), Qt::LeftButton, {}, bar->titleArea()->rect().center());
    EXPECT_EQ(titleTaps, 1);
}

TEST_F(NavigationTest, AppBarWithoutTitleOrActions)
{
    auto *noTitle = mount(new CAppBar({.titleIcon = IconData{0xE136}}));
    EXPECT_FALSE(noTitle->showsTitleIcon()); // an icon shows only beside a title
    // Without actions the title area reaches the right padding: no trailing 16.
    auto *bare = mount(new CAppBar({.title = UiText(QStringLiteral("Nastavení"))}));
    // right() is the last pixel inside, so the title area ends exactly 12 before the bar's edge.
    EXPECT_EQ(in(bare->titleArea(), bare).right(), bare->width() - 12 - 1);
}

TEST_F(NavigationTest, BottomNavbarItemsShareTheWidthAndDisabledOnesStillTap)
{
    int taps[3] = {0, 0, 0};
    QList<CBottomNavbarItem *> items{navbarItem(list, true, false, &taps[0]), navbarItem(scan, false, false, &taps[1]),
                                     navbarItem(printer, false, true, &taps[2])};
    auto *bar = mount(new CBottomNavbar(items), 400);
    // Widths are whole pixels, so an uneven division may leave neighbours one pixel apart.
    EXPECT_NEAR(items[0]->width(), items[1]->width(), 1);
    EXPECT_NEAR(items[1]->width(), items[2]->width(), 1);
    EXPECT_EQ(items[1]->x() - items[0]->geometry().right() - 1, 8);
    EXPECT_EQ(items[0]->height(), 32 + 2 * 12);

    const CustomColorScheme &s = lightColorScheme();
    EXPECT_EQ(items[0]->iconColor(), s.primaryLight);
    EXPECT_EQ(items[1]->iconColor(), s.textTertiary);
    // 255 * 0.3 is 76.5, which qRound takes to 77. Alpha and colour are compared separately
    // because rgb() leaves the alpha out.
    EXPECT_EQ(items[2]->iconColor().alpha(), qRound(255 * 0.3));
    EXPECT_EQ(items[2]->iconColor().rgb(), s.textTertiary.rgb());
    QTest::mouseClick(items[2], Qt::LeftButton, {}, items[2]->rect().center());
    EXPECT_EQ(taps[2], 1); // dimmed, still runs its tap
    Q_UNUSED(bar);
}

TEST_F(NavigationTest, SelectingANavbarItemSwapsItsIconOver150Ms)
{
    int taps = 0;
    auto *item = mount(navbarItem(list, false, false, &taps));
    EXPECT_EQ(item->shownIcon(), list);
    item->setSelected(true);
    // The new icon is reported at once, while the progress still has to run; code reading
    // shownIcon() gets the target, not what is mostly visible.
    EXPECT_EQ(item->shownIcon(), list.inStyle(CIconStyle::fill));
    advance(64);
    EXPECT_GT(item->swapProgress(), 0);
    EXPECT_LT(item->swapProgress(), 1);
    // 64 + 96 = 160 ms, just past the 150 ms the swap takes.
    advance(96);
    EXPECT_EQ(item->swapProgress(), 1);
}

TEST_F(NavigationTest, NavItemAccentFills)
{
    const QList<std::pair<CAccentColor, QRgb>> fixed{{CAccentColor::green, 0xFF42AF8B}, {CAccentColor::orange, 0xFFE49329},
                                                     {CAccentColor::red, 0xFFCD4266}, {CAccentColor::yellow, 0xFFF9DA47},
                                                     {CAccentColor::primary, 0xFF5155D1}, {CAccentColor::purple, 0xFFEA4691},
                                                     {CAccentColor::primaryLight, 0xFF8E92FE}};
    // These accents have one fill for both schemes, so each is checked against the light and the
    // dark one.
    for (const auto &[accent, rgba] : fixed) {
        EXPECT_EQ(CNavItem::accentFill(accent, lightColorScheme()).rgba(), rgba);
        EXPECT_EQ(CNavItem::accentFill(accent, darkColorScheme()).rgba(), rgba);
    }
    // Gray follows the scheme.
    EXPECT_EQ(CNavItem::accentFill(CAccentColor::gray, lightColorScheme()), lightColorScheme().accentGray);
    EXPECT_EQ(CNavItem::accentFill(CAccentColor::gray, darkColorScheme()), darkColorScheme().accentGray);
    // Without this difference, the two checks above would also pass for a gray that ignored the
    // scheme.
    EXPECT_NE(lightColorScheme().accentGray, darkColorScheme().accentGray);
}

TEST_F(NavigationTest, NavItemSelectionAndCollapsing)
{
    int taps = 0;
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    // The 100 above the item leaves room for the tooltip, which is expected over it.
    layout->setContentsMargins(0, 100, 0, 0);
    auto *item = new CNavItem({.label = UiText(QStringLiteral("Tisk štítků")), .icon = printer, .onTap = [&taps] { ++taps; }});
    layout->addWidget(item);
    mount(column, 260);
    EXPECT_EQ(item->height(), 12 + 24 + 12 + 4);
    EXPECT_EQ(item->backgroundColor().alpha(), 0);
    item->setSelected(true);
    advance(96);
    EXPECT_GT(item->backgroundColor().alpha(), 0);
    // The background fades in through its alpha, from 0 to 0x1A (26 of 255). After 96 ms it must
    // lie strictly between; after 208 ms it has arrived. No accent is given, so the tint is the
    // primary one.
    EXPECT_LT(item->backgroundColor().alpha(), 0x1A);
    advance(112);
    EXPECT_EQ(item->backgroundColor().rgba(), 0x1A5155D1u);

    // Collapsing cross-fades to the big square over 150 ms; the label becomes a tooltip.
    item->setCollapsed(true);
    advance(160);
    // The collapsed item is 56 high against 52 expanded: a 36 square with 8 above and below plus
    // 4, instead of a 24 line with 12 above and below plus 4.
    EXPECT_EQ(item->height(), 8 + 36 + 8 + 4);
    // Collapsing alone creates no tooltip; it takes the pointer entering.
    EXPECT_EQ(item->tooltip(), nullptr);
    // Sent directly, so the result does not depend on where the real cursor is. The three points
    // are the local, window and global positions. sendEvent delivers before it returns, so the
    // event can live on the stack.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), item->mapToGlobal(QPointF(10, 10)));
    QCoreApplication::sendEvent(item, &enter);
    ASSERT_NE(item->tooltip(), nullptr);
    EXPECT_EQ(item->tooltip()->text(), QStringLiteral("Tisk štítků"));
    EXPECT_EQ(in(item->tooltip(), item->window()).bottom() + 1 + NavTooltip::gap, in(item, item->window()).top()); // above the item
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(item, &leave);
    // The pointer is cleared as soon as the item is left, so a tooltip fetched earlier must not be
    // used after this.
    EXPECT_EQ(item->tooltip(), nullptr);
    // The collapsed item still runs its tap.
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(taps, 1);
}

// An expanded label longer than its width wraps onto a second line and the item grows to hold it;
// a short label, a label of more than two lines or a width too narrow for wrapping keep one line.
TEST_F(NavigationTest, NavItemLabelsWrapOntoTwoLines)
{
    const QString editing = QStringLiteral("Editing locations, types and tags");
    const struct {
        const char *name;
        QString label;
        int width;
        bool wraps;
    } cases[] = {
        {"short", QStringLiteral("Printing"), 236, false},
        {"long, sidebar width", editing, 236, true},
        {"long, wide enough for one line", editing, 420, false},
        {"long, too narrow to wrap", editing, 150, false},
        {"three lines", editing + QStringLiteral(" and all the other things"), 236, false},
    };
    for (const auto &c : cases) {
        // Adds the case's name to any failure in this pass of the loop.
        SCOPED_TRACE(c.name);
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *item = new CNavItem({.label = UiText(c.label), .icon = printer});
        layout->addWidget(item);
        // The stretch takes the spare part of the 300 height, so the item keeps the height it asks
        // for.
        layout->addStretch(1);
        mount(column, c.width, 300);
        advance(200);
        // What remains for the label after 12 of padding, the 24 icon, a gap of 12 and 12 on the
        // right. At 236 that is 176, at 420 it is 360 and at 150 only 90.
        const qreal labelWidth = item->width() - 12 - 24 - 12 - 12;
        const TextBlock label(c.label, host().theme().scheme().textStyles.regular14Secondary());
        if (c.wraps) {
            EXPECT_EQ(label.lineCount(labelWidth), 2);
            // The text height is fractional and is rounded up, so the second line is not cut off.
            EXPECT_EQ(item->height(), qCeil(label.heightForWidth(labelWidth)) + 12 + 12 + 4);
            // Two lines must also be higher than the 24 icon, or the item would not have grown at
            // all.
            EXPECT_GT(item->height(), 12 + 24 + 12 + 4);
        } else {
            EXPECT_EQ(item->height(), 12 + 24 + 12 + 4);
        }
        // Collapsed, every item is the big square again.
        item->setCollapsed(true, false);
        // With false as the second argument the square is there within 50 ms, sooner than the 150
        // ms cross-fade would end.
        advance(50);
        EXPECT_EQ(item->height(), 8 + 36 + 8 + 4);
        // Deletes the item too, as a child of the column, and takes the column out of its parent
        // before the next case mounts its own.
        delete column;
    }
}

TEST_F(NavigationTest, Screenshot)
{
    auto *screen = new QWidget;
    auto *column = new QVBoxLayout(screen);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(new CAppBar({.title = UiText(QStringLiteral("Domácnost Nováků")), .titleIcon = IconData{0xE136},
                                   .leading = new CIconButton(backIcon, [] {}), .actions = {new CIconButton(gear, [] {})}}));
    // The callbacks need a counter to point at; its value is not checked here.
    int taps = 0;
    column->addWidget(new CBottomNavbar({navbarItem(list, true, false, &taps), navbarItem(scan, false, false, &taps),
                                         navbarItem(printer, false, true, &taps), navbarItem(gear, false, false, &taps)}));
    auto *sidebar = new QWidget;
    auto *row = new QHBoxLayout(sidebar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(24);
    auto *expanded = new QVBoxLayout;
    expanded->setSpacing(0);
    expanded->addWidget(new CNavItem({.label = UiText(QStringLiteral("Položky")), .icon = house, .accentColor = CAccentColor::primary, .selected = true}));
    expanded->addWidget(new CNavItem({.label = UiText(QStringLiteral("Skenovat")), .icon = scan, .accentColor = CAccentColor::green}));
    expanded->addWidget(new CNavItem({.label = UiText(QStringLiteral("Tisk štítků")), .icon = printer, .accentColor = CAccentColor::orange}));
    expanded->addWidget(new CNavItem({.label = UiText(QStringLiteral("Nastavení")), .icon = gear, .accentColor = CAccentColor::gray}));
    expanded->addWidget(new CNavItem({.label = UiText(QStringLiteral("Úpravy umístění, typů a štítků")), .icon = IconData{0xE478},
                                      .accentColor = CAccentColor::red}));
    auto *collapsed = new QVBoxLayout;
    collapsed->setSpacing(0);
    collapsed->addWidget(new CNavItem({.label = UiText(QStringLiteral("Položky")), .icon = house, .selected = true, .collapsed = true}));
    collapsed->addWidget(new CNavItem({.label = UiText(QStringLiteral("Skenovat")), .icon = scan, .accentColor = CAccentColor::green, .collapsed = true}));
    auto *hovered = new CNavItem({.label = UiText(QStringLiteral("Tisk štítků")), .icon = printer, .accentColor = CAccentColor::orange, .collapsed = true});
    collapsed->addWidget(hovered);
    collapsed->addWidget(new CNavItem({.label = UiText(QStringLiteral("Nastavení")), .icon = gear, .accentColor = CAccentColor::gray, .collapsed = true}));
    auto *wide = new QWidget;
    wide->setFixedWidth(240);
    // The items were added to a layout that had no widget yet; setting it here makes them children
    // of this one. The same holds for the narrow column.
    wide->setLayout(expanded);
    auto *narrow = new QWidget;
    narrow->setFixedWidth(72);
    narrow->setLayout(collapsed);
    // Aligned to the top, each column keeps its own height instead of stretching to the taller
    // one.
    row->addWidget(wide, 0, Qt::AlignTop);
    row->addWidget(narrow, 0, Qt::AlignTop);
    row->addStretch();
    column->addWidget(sidebar);
    mount(screen, 420, 0);
    // Sent after mounting, when the item has its final place, so that the tooltip of the collapsed
    // item is in the picture.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), hovered->mapToGlobal(QPointF(10, 10)));
    QCoreApplication::sendEvent(hovered, &enter);
    // Longer than the transitions tested above, so the image shows their end state.
    advance(300);
    shoot(QStringLiteral("app_bar_navigation"));
}

} // namespace
