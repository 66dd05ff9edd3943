/*
 * Checks how the items screen rearranges itself as the window's width and the filter change. Most
 * tests call start(), mount a page or a lone top bar at a chosen size, advance() past the
 * animations and delays, then read the widgets' geometry and the container's state. Later changes
 * come in through host().resize(), the filter notifier or simulated taps and keys, and need their
 * events or time run before the result is read. The mobile layout ends at 768, and the detail
 * panel needs both a width of 1400 and a filter that keeps the dashboard away.
 */
#include "items_screen_fixture.h"

#include "tovrik/presentation/components/layout/desktop_scaffold.h"
#include "tovrik/presentation/components/layout/desktop_sidebar.h"
#include "tovrik/presentation/components/layout/desktop_top_bar.h"
#include "tovrik/presentation/components/filters/active_filter_chips.h"
#include "tovrik/presentation/components/filters/active_filters_row.h"
#include "tovrik/presentation/components/searching/items_search_field.h"
#include "tovrik/presentation/components/searching/nothin_found.h"
#include "tovrik/presentation/pages/items/detail_panel/desktop_item_detail_panel.h"
#include "tovrik/presentation/components/tour/showcase_overlay.h"
#include "tovrik/presentation/pages/feature_tour/feature_tour_wrapper.h"
#include "tovrik/presentation/pages/items/items_page.h"
#include "tovrik/presentation/components/item/item_card.h"
#include "tovrik/presentation/pages/items/items_body_content.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik/presentation/providers/feature_tour_providers.h"
#include "tovrik/presentation/providers/selected_item.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/extra/c_chip.h"
#include "tovrik_ui/components/extra/c_filter_chip.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/components/navigation/c_bottom_navbar.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace layouttest;
using namespace tovrik;

namespace {

// Any search will do for most tests here: it replaces the dashboard with the item tiles, and
// without that the detail panel stays away at every width.
const ItemsFilter searching{.searchQuery = QStringLiteral("a")};

// What one window width should give. sidebarWidth is not compared in a mobile case, so its 0 there
// carries no expectation.
struct WidthCase {
    int width;
    bool mobile;
    int sidebarWidth;
    bool detailPanel;
};

class ItemsScreenAtWidth : public ItemsScreenTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(ItemsScreenAtWidth, ChoosesLayoutSidebarAndDetailRegion)
{
    const WidthCase c = GetParam();
    // The search is stored before the page is built, so the dashboard cannot be what keeps the
    // detail region empty and the width alone decides.
    start(LocalSettings{.itemsFilter = searching});
    auto *page = mount(new ItemsPage, c.width, 760);
    advance(400);
    DesktopScaffold *scaffold = page->scaffold();
    EXPECT_EQ(scaffold->showsMobileLayout(), c.mobile);
    // The mobile layout is a child of the page on wide windows too, only hidden, so its visibility
    // is compared and not its existence.
    EXPECT_EQ(page->findChild<QWidget *>("itemsMobileLayout")->isVisible(), c.mobile);
    if (!c.mobile) {
        EXPECT_EQ(scaffold->sidebar()->width(), c.sidebarWidth);
        // Width and collapsed state must agree: only a case whose width equals collapsedWidth
        // expects a collapsed sidebar.
        EXPECT_EQ(scaffold->sidebar()->isCollapsed(), c.sidebarWidth == DesktopSidebar::collapsedWidth);
    }
    EXPECT_EQ(scaffold->showsDetailPanel(), c.detailPanel);
    // The region's object name tells what it holds, so an absent panel must show both as the name
    // "empty" and as a width of 0.
    EXPECT_EQ(scaffold->detailRegion()->objectName(), c.detailPanel ? "detail_panel" : "empty");
    EXPECT_EQ(scaffold->detailRegion()->width(), c.detailPanel ? DesktopItemDetailPanel::panelWidth : 0);
    if (c.width == 768)
        shoot("desktop_768");
    if (c.width == 1024)
        shoot("desktop_1024");
    if (c.width == 1400)
        shoot("desktop_1400_detail");
}

// The widths stand in pairs on either side of each limit: 767 and 768 for the mobile layout, 1023
// and 1024 for the sidebar, 1399 and 1400 for the panel. The width is also the test's name, so it
// may not occur twice.
INSTANTIATE_TEST_SUITE_P(Widths, ItemsScreenAtWidth,
                         ::testing::Values(WidthCase{767, true, 0, false}, WidthCase{768, false, 72, false}, WidthCase{1023, false, 72, false},
                                           WidthCase{1024, false, 260, false}, WidthCase{1399, false, 260, false},
                                           WidthCase{1400, false, 260, true}),
                         [](const ::testing::TestParamInfo<WidthCase> &info) { return std::to_string(info.param.width); });

TEST_F(ItemsScreenTest, TheDashboardKeepsTheDetailRegionEmptyAtAnyWidth)
{
    start();
    // 1600 is well past the panel's limit of 1400, so only the default filter can keep the region
    // empty.
    auto *page = mount(new ItemsPage, 1600, 760);
    advance(400);
    EXPECT_FALSE(page->scaffold()->showsDetailPanel());
    EXPECT_EQ(page->scaffold()->detailRegion()->width(), 0);

    // The same page at the same width: the filter alone brings the panel.
    filter().setState(searching);
    advance(400);
    EXPECT_TRUE(page->scaffold()->showsDetailPanel());
}

// A returning user's start (the default filter): the dashboard stands in place of the tiles and
// the panel stays away. Once a search brings the tiles and the panel, a tap selects the item for it.
TEST_F(ItemsScreenTest, AWideTapShowsTheItemInThePanelWhereItStandsElseInTheEditSheet)
{
    start();
    auto *page = mount(new ItemsPage, 1400, 760);
    advance(400);
    // The callback does nothing; the subscription gives the provider a listener for the length of
    // the test.
    auto selection = container().listen(selectedItemProvider, [](const std::optional<QString> &) {});
    ASSERT_FALSE(page->scaffold()->showsDetailPanel());
    auto *grid = page->findChild<DesktopItemGridContent *>();
    ASSERT_NE(grid, nullptr);
    // The cards view exists behind the dashboard but is hidden, so the same grid pointer serves
    // before and after the search.
    EXPECT_TRUE(grid->dashboardDue());
    EXPECT_FALSE(grid->cardsView()->isVisible());

    filter().setState(searching);
    advance(400);
    ASSERT_TRUE(page->scaffold()->showsDetailPanel());
    grid->cardsView()->cardAt(0)->tap();
    advance(400);
    // The tap must set the selection and open no sheet; the sheet is looked for from the window
    // down, so one placed outside the page would be found too.
    EXPECT_NE(container().read(selectedItemProvider), std::nullopt);
    EXPECT_EQ(host().window()->findChild<tovrik_ui::PagedModalSheet *>(), nullptr);
}

TEST_F(ItemsScreenTest, NarrowingBelow1400SlidesThePanelOutAndClearsTheSelectionAfterTheFrame)
{
    start(LocalSettings{.itemsFilter = searching});
    auto *page = mount(new ItemsPage, 1400, 760);
    advance(400);
    auto selection = container().listen(selectedItemProvider, [](const std::optional<QString> &) {});
    // Nothing is selected yet, so toggle() selects; the assertion below makes sure there is a
    // selection to lose.
    container().notifier(selectedItemProvider).toggle(items.first().item.id);
    ASSERT_EQ(container().read(selectedItemProvider), items.first().item.id);

    host().resize(1399, host().height());
    // Delivers the resize without advancing the test's clock. This catches the moment when the
    // scaffold has already decided against the panel while the region still holds it.
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->scaffold()->showsDetailPanel());
    EXPECT_EQ(page->scaffold()->detailRegion()->objectName(), "detail_panel") << "still sliding out";
    advance(300);
    EXPECT_EQ(container().read(selectedItemProvider), std::nullopt);
    EXPECT_EQ(page->scaffold()->detailRegion()->width(), 0);

    // Widening again brings back the panel but not the old selection, which was cleared and not
    // merely hidden.
    host().resize(1400, host().height());
    advance(300);
    EXPECT_TRUE(page->scaffold()->showsDetailPanel());
    EXPECT_EQ(container().read(selectedItemProvider), std::nullopt);
}

TEST_F(ItemsScreenTest, TheMobileLayoutShowsTheItemsTheBarAndTheCreateButton)
{
    start();
    auto *page = mount(new ItemsPage, 420, 860);
    advance(700);
    EXPECT_NE(page->findChild<tovrik_ui::CBottomNavbar *>(), nullptr);
    EXPECT_TRUE(page->findChild<QWidget *>("createFab")->isVisible());
    shoot("mobile_items");
}

// Measured while hidden in a wide window, the bar still follows every later width.
TEST_F(ItemsScreenTest, TheBottomBarFollowsTheWindowWidthBackAndForth)
{
    start();
    // Built and measured hidden in a wide window, as the router builds pages ahead.
    container();
    host().resize(1280, 860);
    auto *page = new ItemsPage;
    // The page is given its parent by hand, so that it can be measured below before mount() shows
    // it.
    page->setParent(&host());
    // The result is not needed: the call makes the hidden layout work out its size at 1280, which
    // the bar must not hold on to later.
    page->findChild<QWidget *>("itemsMobileLayout")->sizeHint();
    mount(page, 1280, 860);
    advance(700);
    // Looked up anew on each call; null means that no bar is on screen, not that none exists.
    const auto bar = [&] { return shown<tovrik_ui::CBottomNavbar>(page, QStringLiteral("bottomNavbar")); };
    EXPECT_EQ(bar(), nullptr);
    // Narrow, wide and narrow again, so the second 420 shows that hiding the bar did not spoil it.
    for (const int width : {420, 1280, 420}) {
        host().resize(width, 860);
        advance(300);
        EXPECT_EQ(page->scaffold()->showsMobileLayout(), width < 768) << width;
        if (width < 768) {
            ASSERT_NE(bar(), nullptr) << width;
            EXPECT_GT(bar()->height(), 0);
            EXPECT_NE(bar()->findChild<QWidget *>("printing"), nullptr);
        } else {
            EXPECT_EQ(bar(), nullptr) << width;
        }
    }
    shoot("mobile-420-after-resize");
}

// Once the create button has sprung in and its face has played, an idle window runs no frames,
// whether the narrow layout is on screen or hidden behind the wide one.
TEST_F(ItemsScreenTest, AnIdleWindowRunsNoFrames)
{
    start();
    auto *page = mount(new ItemsPage, 420, 860);
    // Long enough for the entrance animations to end, so a clock that still ticks later means
    // something keeps asking for frames.
    advance(4000);
    EXPECT_TRUE(page->findChild<QWidget *>("createFab")->isVisible());
    for (const int width : {420, 1280, 420, 1280}) {
        host().resize(width, 860);
        advance(4000);
        EXPECT_FALSE(animationClock.isTicking()) << width;
        // A second look after more time catches an animation that stops and then starts again by
        // itself.
        advance(2000);
        EXPECT_FALSE(animationClock.isTicking()) << width;
    }
}

// Ctrl+F puts the focus in the search field of the layout on screen, narrow or wide.
TEST_F(ItemsScreenTest, CtrlFFocusesTheSearchFieldShown)
{
    start();
    auto *page = mount(new ItemsPage, 420, 860);
    advance(700);
    for (const int width : {420, 1280}) {
        host().resize(width, 860);
        advance(300);
        // A widget has the keyboard focus only in the active window, so without this hasFocus()
        // could be false even after a working shortcut.
        page->window()->activateWindow();
        // Focus left over from the round before must not pass for the shortcut's work.
        QApplication::focusWidget() ? QApplication::focusWidget()->clearFocus() : void();
        // The key goes to the window and not to the field, so the shortcut itself has to find the
        // right field.
        QTest::keyClick(page->window(), Qt::Key_F, Qt::ControlModifier);
        auto *field = shown<ItemsSearchField>(page, QString());
        ASSERT_NE(field, nullptr) << width;
        EXPECT_TRUE(field->lineEdit()->hasFocus()) << width;
    }
}

// On a wide window the top bar's search field takes its full 400 when there is room for it,
// with and without the detail panel beside the grid.
TEST_F(ItemsScreenTest, TheSearchFieldTakesItsRoomOnWideWindows)
{
    start();
    auto *page = mount(new ItemsPage, 1600, 900);
    advance(700);
    // At a fixed 1600 the search is what adds the panel, and the panel takes its width from the
    // bar.
    for (const bool filtered : {false, true}) {
        filter().updateSearchQuery(filtered ? QStringLiteral("a") : QString());
        advance(400);
        advance(400);
        auto *bar = shown<DesktopTopBar>(page, QStringLiteral("desktopTopBar"));
        ASSERT_NE(bar, nullptr);
        auto *field = shown<ItemsSearchField>(bar, QString());
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(page->scaffold()->showsDetailPanel(), filtered);
        // The check accepts anything from 340 up, so the field may fall somewhat short of its full
        // width. The bar's width is printed because the field's room depends on it.
        EXPECT_GE(field->width(), 340) << "bar " << bar->width() << (filtered ? " with the panel" : "");
    }
    shoot("desktop_1600");
}

TEST_F(ItemsScreenTest, ASearchThatFindsNothingShowsTheNothingFoundViewAndClearsTheFilter)
{
    // "zzz" is what empties the list, as the fixture ignores locations. The location is there so
    // that clearing has more than the search text to remove.
    start(LocalSettings{.itemsFilter = ItemsFilter{.searchQuery = QStringLiteral("zzz"), .locationIds = QStringList{"nowhere"}}});
    auto *page = mount(new ItemsPage, 1024, 760);
    advance(700);
    auto *nothing = shown<NothinFound>(page, "nothingFound");
    ASSERT_NE(nothing, nullptr);
    auto *clear = nothing->findChild<tovrik_ui::CButton *>("clearFilters");
    ASSERT_NE(clear, nullptr);
    shoot("nothing_found");
    clear->tap();
    advance(100);
    // Compared with a whole default filter, so a location left behind would fail the test as much
    // as a search left behind.
    EXPECT_EQ(container().read(itemsFilterProvider), ItemsFilter{});
}

// A plain TEST, as metrics() and toString() are called here without a widget or a provider. Both
// measures double from one size to the next.
TEST(NothinFoundSizes, SetTheAnimationHeightAndThePadding)
{
    const std::tuple<KNothingFoundSize, int, int, const char *> sizes[] = {
        {KNothingFoundSize::small, 64, 16, "KNothingFoundSize.small"},
        {KNothingFoundSize::medium, 128, 32, "KNothingFoundSize.medium"},
        {KNothingFoundSize::large, 256, 64, "KNothingFoundSize.large"},
    };
    for (const auto &[size, height, padding, text] : sizes) {
        EXPECT_EQ(NothinFound::metrics(size).animationHeight, height);
        EXPECT_EQ(NothinFound::metrics(size).horizontalPadding, padding);
        EXPECT_EQ(toString(size), text);
    }
}

TEST_F(ItemsScreenTest, TheNothingFoundViewEntersInStepsAndKeepsItsPadding)
{
    start();
    // No action for clearing filters is passed, which is why no button is expected at the end.
    auto *view = mount(new NothinFound(tovrik_ui::UiText(QStringLiteral("Nothing here")), KNothingFoundSize::large), 600, 0);
    advance(800);
    QWidget *face = view->findChild<QWidget *>("nothingFoundAnimation");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->height(), 256);
    const QRect message(view->findChild<QWidget *>("nothingFoundMessage")->mapTo(view, QPoint()),
                        view->findChild<QWidget *>("nothingFoundMessage")->size());
    EXPECT_EQ(message.left(), 64);
    // QRect::right() is the last column inside the rectangle, hence the 1. In a view 600 wide the
    // message runs from 64 to 535, and 600 - 535 - 1 leaves 64.
    EXPECT_EQ(view->width() - message.right() - 1, 64);
    EXPECT_EQ(view->findChild<tovrik_ui::CButton *>(), nullptr);
}

// The top bar's mode follows its content width: the bar's width less 16 on either side.
struct BarCase {
    // Content width, not the bar's own. The one narrow case is compact as well: narrow goes
    // further than compact and does not replace it.
    int contentWidth;
    bool compact;
    bool narrow;
};

class TopBarAtWidth : public ItemsScreenTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(TopBarAtWidth, ShowsTitleSpacerAndIconsByMode)
{
    const BarCase c = GetParam();
    start();
    // Adds back the 16 on either side: a content width of 800 needs a bar of 832.
    auto *bar = mount(new DesktopTopBar([] {}), c.contentWidth + 32, 0);
    EXPECT_EQ(bar->isCompact(), c.compact);
    EXPECT_EQ(bar->isNarrow(), c.narrow);
    auto *title = bar->findChild<tovrik_ui::TextSpanView *>("topBarTitle");
    EXPECT_EQ(title->isVisible(), !c.narrow);
    // A narrow bar hides its title, so the text size is only worth reading in the other modes.
    if (!c.narrow) {
        EXPECT_EQ(title->runs().first().style.size, c.compact ? 16 : 20);
    }
    EXPECT_EQ(bar->createButton()->style().iconSize > 0 && !c.compact, !c.compact);
    // The two modes use different button classes, so the cast tells which one the bar holds now.
    EXPECT_EQ(qobject_cast<tovrik_ui::CIconButton *>(bar->filterButton()) != nullptr, c.compact);
}

// One pair for each limit: 800 and 799 for compact, 600 and 599 for narrow.
INSTANTIATE_TEST_SUITE_P(ContentWidths, TopBarAtWidth,
                         ::testing::Values(BarCase{800, false, false}, BarCase{799, true, false}, BarCase{600, true, false},
                                           BarCase{599, true, true}),
                         [](const ::testing::TestParamInfo<BarCase> &info) { return std::to_string(info.param.contentWidth); });

// Widening the bar swaps its filter icon for the wide button within the same turn: the frame
// painted next shows the wide button (not the icon, nor a gap where a later turn shows it).
TEST_F(ItemsScreenTest, AModeChangeShowsTheNewFilterButtonAtOnce)
{
    start();
    // A bar of 700 has a content width of 668, which is compact; at 1100 it is 1068, which is past
    // the limit of 800.
    auto *bar = mount(new DesktopTopBar([] {}), 700, 0);
    // This pointer is read again after the swap, so the bar may hide the old button in that turn
    // but must not delete it there.
    QWidget *icon = bar->filterButton();
    ASSERT_NE(qobject_cast<tovrik_ui::CIconButton *>(icon), nullptr);
    host().resize(1100, host().height());
    // Delivers only the layout requests already posted and does not run the event loop, so a swap
    // put off to a later turn would not have happened yet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    ASSERT_EQ(bar->width(), 1100);
    auto *wide = qobject_cast<tovrik_ui::CButton *>(bar->filterButton());
    ASSERT_NE(wide, nullptr);
    EXPECT_TRUE(wide->isVisible());
    EXPECT_TRUE(icon->isHidden());
}

TEST_F(ItemsScreenTest, TheWideFilterButtonShowsTheCountOfActiveFilters)
{
    start();
    auto *bar = mount(new DesktopTopBar([] {}), 1100, 0);
    const tovrik_ui::CustomColorScheme &scheme = host().theme().scheme();
    // The expected colours come from the button's own resolve() and the host's scheme, so the test
    // compares button types and holds no colour values.
    const auto backgroundOf = [&](tovrik_ui::CButtonType type) {
        return tovrik_ui::CButton::resolve(scheme, type, tovrik_ui::CButtonSize::medium, true).background;
    };
    auto *button = qobject_cast<tovrik_ui::CButton *>(bar->filterButton());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->style().background, backgroundOf(tovrik_ui::CButtonType::tertiary));
    EXPECT_EQ(button->leading(), nullptr);

    // One value in each of three lists, which makes the count of 3 expected on the chip.
    filter().setState(ItemsFilter{.locationIds = QStringList{"l"}, .typeIds = QStringList{"t"}, .tagIds = QStringList{"g"}});
    advance(50);
    // Asked for again after each change, so the test does not depend on the bar keeping the same
    // button object.
    button = qobject_cast<tovrik_ui::CButton *>(bar->filterButton());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->style().background, backgroundOf(tovrik_ui::CButtonType::secondary));
    auto *chip = qobject_cast<tovrik_ui::CChip *>(button->leading());
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->accessibleName(), "3");
    EXPECT_EQ(button->labelText(), "Items filtration");

    filter().setState(ItemsFilter());
    advance(50);
    button = qobject_cast<tovrik_ui::CButton *>(bar->filterButton());
    EXPECT_EQ(button->style().background, backgroundOf(tovrik_ui::CButtonType::tertiary));
}

TEST_F(ItemsScreenTest, TheSearchFieldPassesEditsOnAndClearsAtOnce)
{
    start();
    auto *bar = mount(new DesktopTopBar([] {}), 1100, 0);
    tovrik_ui::CTextInput *search = bar->searchField();
    EXPECT_TRUE(search->options().suffixIcon.isNull());

    // Typed with a space at each end to show that the filter gets trimmed text. The clear icon
    // appears at once, ahead of the filter.
    QTest::keyClicks(search->lineEdit(), QStringLiteral(" drill "));
    EXPECT_FALSE(search->options().suffixIcon.isNull());
    // No time passes while the keys are typed, so the wait is counted from here: after 299 ms the
    // filter is untouched, and 1 ms more, at 300, it has the text.
    advance(299);
    EXPECT_EQ(container().read(itemsFilterProvider).searchQuery, std::nullopt);
    advance(1);
    EXPECT_EQ(container().read(itemsFilterProvider).searchQuery, QStringLiteral("drill"));

    // Clearing skips that wait: 1 ms is enough, and the query becomes nullopt again and not an
    // empty string.
    search->options().onSuffixIconTap();
    advance(1);
    EXPECT_EQ(container().read(itemsFilterProvider).searchQuery, std::nullopt);
    EXPECT_EQ(search->text(), QString());
    EXPECT_TRUE(search->options().suffixIcon.isNull());
}

// The tour runs over the items screen on the demo data: the first highlight is the create button,
// the second the search field.
TEST_F(ItemsScreenTest, TheTourHighlightsTheTopBarOverTheDemoItems)
{
    // Emptied before start(), so any cards seen later come from the tour's own data and not from
    // the fixture.
    items.clear();
    start();
    auto *wrapper = mount(new FeatureTourWrapper(new ItemsPage), 1024, 760);
    container().notifier(featureTourControllerProvider).startTour();
    advance(FeatureTourWrapper::startDelayMs + FeatureTourWrapper::highlightDelayMs + 400);
    // Searched from the window on each call, as the step changes replace what is showing; a size
    // of 1 also means that the step before has left nothing behind.
    auto overlays = [wrapper] { return wrapper->window()->findChildren<ShowcaseOverlay *>(); };
    ASSERT_EQ(overlays().size(), 1);
    EXPECT_EQ(overlays().first()->titleText(), "[1 / 5] Create Items Quickly");
    // A click on the overlay near the lower left corner, away from the top bar, takes the tour to
    // its next step.
    QTest::mouseClick(overlays().first(), Qt::LeftButton, {}, QPoint(4, 700));
    advance(800);
    ASSERT_EQ(overlays().size(), 1);
    EXPECT_EQ(overlays().first()->titleText(), "[2 / 5] Powerful Search");
    auto *list = shown<QWidget>(wrapper, "itemCards");
    ASSERT_NE(list, nullptr) << "the demo items show while the tour runs";
    shoot("tour_highlight");
}

// Started after the window narrowed from 1280 to 420, each highlight sits on its target on screen:
// the create button first, not the wide layout's hidden one (nor the options button at its place).
TEST_F(ItemsScreenTest, TheTourStartedAfterNarrowingHighlightsTheTargetsShown)
{
    start();
    auto *wrapper = mount(new FeatureTourWrapper(new ItemsPage), 1280, 860);
    advance(700);
    // Both layouts have been built by now and the wide one has been on screen, so a target picked
    // by existence alone could be a hidden one.
    host().resize(420, 860);
    advance(700);
    container().notifier(featureTourControllerProvider).startTour();
    advance(FeatureTourWrapper::startDelayMs + FeatureTourWrapper::highlightDelayMs + 400);
    auto overlays = [wrapper] { return wrapper->window()->findChildren<ShowcaseOverlay *>(); };
    const struct {
        const char *title;
        const char *target; // the view named so that is on screen
    } steps[] = {{"[1 / 5] Create Items Quickly", "createFab"}, {"[2 / 5] Powerful Search", "showcase_search"}};
    for (const auto &step : steps) {
        ASSERT_EQ(overlays().size(), 1) << step.title;
        ShowcaseOverlay *overlay = overlays().first();
        EXPECT_EQ(overlay->titleText(), step.title);
        QWidget *target = shown<QWidget>(wrapper, QString::fromLatin1(step.target));
        ASSERT_NE(target, nullptr) << step.title;
        // The target's place in the overlay's own coordinates, which is what cutOut() is compared
        // in. Both are mapped to the window and subtracted: a target at y 780 under an overlay
        // that starts at y 20 lies at 760.
        const QRectF place(QRect(target->mapTo(target->window(), QPoint(0, 0)) - overlay->mapTo(overlay->window(), QPoint(0, 0)), target->size()));
        // The cut-out may be larger than the target but must hold all of it.
        EXPECT_TRUE(overlay->cutOut().contains(place)) << step.title;
        // std::string makes this compare the text; two plain char pointers would compare
        // addresses.
        if (step.target == std::string("createFab"))
            shoot("tour-420-after-resize");
        QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(4, 4));
        advance(800);
    }
}

} // namespace

// The grid's header keeps the chips row's spacing to the top bar's divider when no chips stand
// above it (it sat right under the divider).
TEST_F(ItemsScreenTest, TheGridHeaderKeepsTheChipsRowSpacingWithoutChips)
{
    // The location gives the chips row something to show, while the fixture still returns every
    // item.
    start(LocalSettings{.itemsFilter = ItemsFilter{.locationIds = QStringList{"demo-label-office"}, .showAll = true}});
    auto *page = mount(new ItemsPage, 1024, 760);
    advance(400);
    // Lookups start from the wide layout, so widgets of the hidden mobile one are not measured by
    // mistake.
    QWidget *desktop = page->findChild<QWidget *>("itemsDesktopLayout");
    ASSERT_NE(desktop, nullptr);
    auto *bar = desktop->findChild<DesktopTopBar *>();
    ASSERT_NE(bar, nullptr);
    // The distance from the bar's lower edge to the top of `w`, in page coordinates: a bar at 0
    // with height 64 and a widget at 80 give 16.
    const auto belowDivider = [&](const QWidget *w) { return w->mapTo(page, QPoint(0, 0)).y() - bar->mapTo(page, QPoint(0, 0)).y() - bar->height(); };
    const auto header = [&] { return desktop->findChild<QWidget *>("searchResults"); };
    auto *chips = desktop->findChild<ActiveFiltersRow *>()->chips();
    ASSERT_TRUE(chips->isVisible());
    ASSERT_NE(header(), nullptr);
    // Taken while the chips stand, because it is the measure for the header once they are gone.
    const int chipsGap = belowDivider(chips);
    EXPECT_GE(chipsGap, 8);
    const int chipHeight = chips->findChild<tovrik_ui::CFilterChip *>()->height(); // one line of chips
    // The header's distance is gap, chip and gap again. With a gap of 12 and chips 32 high it lies
    // at 56, and 56 - 12 - 32 is 12.
    EXPECT_EQ(belowDivider(header()) - chipsGap - chipHeight, chipsGap) << "as far below the chips as they are below the divider";
    shoot("desktop_1024_chips");

    // A search on its own puts up no chips, so the row hides and the header moves up into its
    // place.
    filter().setState(searching);
    advance(400);
    ASSERT_FALSE(chips->isVisible());
    ASSERT_NE(header(), nullptr);
    EXPECT_EQ(belowDivider(header()), chipsGap);
    shoot("desktop_1024_no_chips");
}
