/*
 * Checks how a tree of selectable entries turns into rows on screen: the tree is flattened depth
 * first, each flattened entry becomes a tile, and the tiles fill either a box list that scrolls
 * itself or a sliver list inside a sheet page. The helpers at the top build entries whose id
 * equals their title, so results can be compared as short strings. Tests on the fixture call
 * `window` before they mount or open something. Where animation or rebuilding matters they then
 * move on with `advance` or `settle` before reading rows, heights or opacities.
 */
#include "sheet_fixtures.h"

#include "foundation/providers/state_provider.h"
#include "tovrik_ui/components/bottom_sheet/c_bottom_sheet_header.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/charts/c_chart_empty_state.h"
#include "tovrik_ui/components/extra/c_chip.h"
#include "tovrik_ui/components/feedback/progress_spinner.h"
#include "tovrik_ui/components/inputs/c_label_with_colored_icon_button.h"
#include "tovrik_ui/components/select/c_bottom_sheet_select.h"
#include "tovrik_ui/components/select/c_bottom_sheet_selected_items_card.h"
#include "tovrik_ui/components/select/c_sliver_bottom_sheet_select.h"
#include "tovrik_ui/components/select/entry_tile_list.h"
#include "tovrik_ui/components/tiles/c_icon_tile.h"
#include "tovrik_ui/modal_sheet/lazy_column.h"
#include "tovrik_ui/modal_sheet/scroll_controller.h"
#include "tovrik_ui/modal_sheet/segment_scroll_view.h"
#include "tovrik_ui/modal_sheet/sheet_page_view.h"
#include "tovrik_ui/modal_sheet_pages/sliver_modal_sheet_page.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QScrollBar>
#include <QVBoxLayout>
#include <QTest>

using namespace tovrik_ui;
using foundation::Ref;

namespace {
// The title doubles as the id, so two entries with the same title also share an id; tests that
// compare ids need distinct titles.
CBottomSheetSelectItem entry(const QString &title, bool selected = false, QList<CBottomSheetSelectItem> children = {})
{
    CBottomSheetSelectItem item;
    item.title = title;
    item.id = title;
    item.icon = IconData{0xE2C2};
    item.iconBackgroundColor = QColor::fromRgba(0xFF42AF8B);
    item.selected = selected;
    item.children = std::move(children);
    return item;
}

// Titles carry the index, which keeps the ids unique: `entries(3)` gives Police 0, Police 1 and
// Police 2. A count of 0 gives an empty list.
QList<CBottomSheetSelectItem> entries(int n)
{
    QList<CBottomSheetSelectItem> list;
    for (int i = 0; i < n; ++i) {
        CBottomSheetSelectItem item = entry(QStringLiteral("Police %1").arg(i));
        // Odd entries get a subtitle and even ones none, so a list of two or more mixes both kinds
        // of row.
        if (i % 2)
            item.subtitle = UiText(QStringLiteral("Sklep / regál %1").arg(i));
        list.append(item);
    }
    return list;
}

// Writes each entry as its depth followed by its title, so one string list checks order and
// nesting together: B one level down becomes "1B".
QStringList titles(const QList<FlatSelectItem> &flat)
{
    QStringList out;
    for (const auto &[depth, item] : flat)
        out << QStringLiteral("%1%2").arg(depth).arg(item.title.fixedText());
    return out;
}

// Starts at 0, so the first row is the selected one until a test sets another index.
inline const foundation::StateProvider<int> selectedIndexProvider("selectedIndexProvider", [](Ref &) { return 0; });

class SelectionListTest : public SheetTest {};

TEST(SelectItem, FlattenCopyAndText)
{
    // B holds C, and D is a sibling of B. Depth first, C therefore comes before D, and the depth
    // falls back from 2 to 1.
    const QList<CBottomSheetSelectItem> tree{entry("A", false, {entry("B", false, {entry("C")}), entry("D")})};
    EXPECT_EQ(titles(flattenItems(tree)), QStringList({"0A", "1B", "2C", "1D"}));
    // The second argument is the depth of the roots and shifts the whole result: with 2, C at
    // level 2 comes out as 4.
    EXPECT_EQ(titles(flattenItems(tree, 2)), QStringList({"2A", "3B", "4C", "3D"}));
    EXPECT_TRUE(flattenItems({}).isEmpty());

    CBottomSheetSelectItem parent = entry("Sklep", true, {entry("Regál")});
    parent.activeIconBackgroundColor = QColor::fromRgba(0xFF8E92FE);
    parent.subtitle = UiText(QStringLiteral("Dům"));
    // Copying with an empty argument drops the children, while the selection, id, subtitle and
    // active colour carry over.
    const CBottomSheetSelectItem bare = parent.copyWith({});
    EXPECT_TRUE(bare.children.isEmpty());
    EXPECT_EQ(bare.activeIconBackgroundColor, parent.activeIconBackgroundColor);
    EXPECT_TRUE(bare.selected);
    EXPECT_EQ(bare.id, QStringLiteral("Sklep"));
    EXPECT_EQ(bare.subtitle->fixedText(), QStringLiteral("Dům"));
    EXPECT_EQ(bare.toString(), QStringLiteral("CBottomSheetSelectItem(title: Sklep)"));
}

TEST(SelectItem, TileIndentsAndSquareColours)
{
    CBottomSheetSelectItem item = entry("Kuchyň", true);
    const auto tile = [](int depth, const CBottomSheetSelectItem &item) {
        // The tile has no parent, so the pointer owns it and deletes it at the end of the
        // expression that asked for it. Read values from it in place and keep no reference to the
        // tile.
        return std::unique_ptr<CIconTile>(entryTile(depth, item, std::nullopt, {}));
    };
    // Each level indents by 16 up to a limit of 48: depth 3 gives 3 × 16 = 48, and depth 5 stays
    // at 48 instead of reaching 80.
    for (auto [depth, width] : QList<std::pair<int, int>>{{0, 0}, {1, 16}, {3, 48}, {5, 48}})
        EXPECT_EQ(tile(depth, item)->indentWidth(), width) << depth;

    EXPECT_EQ(tile(0, item)->iconSquareColor(), item.iconBackgroundColor); // no active colour
    item.activeIconBackgroundColor = QColor::fromRgba(0xFF8E92FE);
    EXPECT_EQ(tile(0, item)->iconSquareColor().rgba(), 0xFF8E92FEu);
    // The active colour is still set here, but it counts only for a selected entry, so the square
    // returns to its ordinary colour.
    item.selected = false;
    EXPECT_EQ(tile(0, item)->iconSquareColor(), item.iconBackgroundColor);
}

// The count decides the sizing: seven entries take the height of their rows with a fixed list,
// eight take the full permitted height with a list that expands.
TEST_F(SelectionListTest, BoxListIsAsHighAsItsRowsBelowEightEntries)
{
    window(420, 800);
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *seven = new CBottomSheetSelect({.items = entries(7)});
    auto *eight = new CBottomSheetSelect({.items = entries(8)});
    // The top alignment keeps the layout from stretching either sheet to fill its cell.
    layout->addWidget(seven, 0, Qt::AlignTop);
    layout->addWidget(eight, 0, Qt::AlignTop);
    mount(column, 420, 800);
    EXPECT_EQ(seven->maxHeight(), 720); // 0.9 × the window's height
    const int rows = seven->list()->heightForWidth(seven->list()->width());
    // The sheet adds 16 + 24 = 40 to the height of its rows.
    EXPECT_EQ(seven->heightForWidth(388), rows + 16 + 24); // only as high as its rows
    EXPECT_LT(seven->heightForWidth(388), seven->maxHeight());
    EXPECT_EQ(seven->listView()->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(eight->heightForWidth(388), 720); // fills the sheet
    EXPECT_EQ(eight->listView()->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    // Without entries no list view is made at all, so code that reads `listView()` has to expect
    // null.
    EXPECT_EQ(CBottomSheetSelect({.items = {}}).listView(), nullptr);
}

TEST_F(SelectionListTest, ASheetInALayoutTakesItsOwnHeight)
{
    // Without an alignment the parent's layout asks the sheet's height for its width.
    window(420, 800);
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *sheet = new CBottomSheetSelect({.items = entries(5)});
    layout->addWidget(sheet);
    mount(column, 420);
    // Five rows of at least 48 each already make 240, so a height that ignored the rows would fail
    // here.
    EXPECT_GT(sheet->heightForWidth(420), 5 * 48);
    // The column has no margins and no other child, so its height for a width must equal that of
    // the sheet.
    EXPECT_EQ(column->heightForWidth(420), sheet->heightForWidth(420));
}

TEST_F(SelectionListTest, AFullBoxListScrolls)
{
    window(420, 500);
    auto *eight = mount(new CBottomSheetSelect({.items = entries(8)}), 420, 500);
    EXPECT_LE(eight->height(), 468);
    // A scroll bar's maximum stays 0 while everything fits; above 0 the rows are taller than the
    // view.
    EXPECT_GT(eight->listView()->verticalScrollBar()->maximum(), 0);
}

// The body is picked in order: a spinner while loading, then the rows if there are entries, then
// an empty state if a text for it was given, otherwise nothing.
TEST_F(SelectionListTest, SliverListBodies)
{
    window(420, 600);
    auto *loading = mount(new CSliverBottomSheetSelect({.items = entries(3), .isLoading = true, .emptyText = UiText("Nic")}));
    EXPECT_NE(loading->spinner(), nullptr); // loading beats the entries
    EXPECT_EQ(loading->list(), nullptr);
    EXPECT_EQ(loading->emptyState(), nullptr);

    auto *search = block(48, QStringLiteral("search"));
    // No entries and no `emptyText`: the search field and the paddings are all that remain.
    auto *nothing = mount(new CSliverBottomSheetSelect({.items = {}, .searchInput = search, .bottomPadding = 64}));
    EXPECT_EQ(nothing->list(), nullptr);
    EXPECT_EQ(nothing->spinner(), nullptr);
    EXPECT_EQ(nothing->emptyState(), nullptr);
    EXPECT_EQ(search->geometry(), QRect(16, 16, nothing->width() - 32, 48));
    // Top inset 16, field 48, gap 24 and bottom padding 64 add up to 152.
    EXPECT_EQ(nothing->height(), 16 + 48 + 24 + 64); // nothing below the search field

    auto *empty = mount(new CSliverBottomSheetSelect({.items = {}, .emptyText = UiText("Žádné štítky")}));
    ASSERT_NE(empty->emptyState(), nullptr);
    EXPECT_EQ(empty->emptyState()->height(), 180);
    EXPECT_EQ(empty->emptyState()->shownText(), QStringLiteral("Žádné štítky"));

    // Without a text of its own the empty state shows a dash.
    EXPECT_EQ(CChartEmptyState(120).shownText(), QStringLiteral("-"));
}

TEST_F(SelectionListTest, TappingAnEntryHandsItBack)
{
    window(420, 600);
    // The tap callback holds a reference to this list, so clicks may only happen while this test
    // body runs.
    QStringList tapped;
    auto *list = mount(new CSliverBottomSheetSelect(
        {.items = {entry("A", false, {entry("B")})}, .onTap = [&tapped](const CBottomSheetSelectItem &e) { tapped << e.id; }}));
    advance(500);
    // Rows follow the flattened order, so row 1 is B, the child of A. The cast gives null if the
    // row is not a tile, and the assertion below stops the test before it is used.
    auto *child = qobject_cast<CIconTile *>(list->list()->rowAt(1));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->options().depth, 1);
    QTest::mouseClick(child, Qt::LeftButton, {}, child->rect().center());
    EXPECT_EQ(tapped, QStringList({"B"}));
}

TEST_F(SelectionListTest, ThousandsOfEntriesBuildOnlyTheRowsNearTheView)
{
    window(600, 800);
    // The page and the test share this controller, which lets the test scroll the sheet from
    // outside.
    auto controller = std::make_shared<ScrollController>();
    SliverModalSheetPage::Options options;
    options.scrollController = controller;
    const QList<CBottomSheetSelectItem> many = entries(3000);
    PagedModalSheet *sheet = open({SliverModalSheetPage(
        std::nullopt,
        [many](ViewRef &) { return QList<QWidget *>{new CSliverBottomSheetSelect({.items = many, .bottomPadding = 64})}; },
        [](ViewRef &) { return new CBottomSheetHeader({.title = QStringLiteral("Štítky")}); }, options)});
    advance(400);
    auto *list = sheet->findChild<LazyColumn *>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 3000);
    QList<int> built = list->builtIndexes();
    ASSERT_FALSE(built.isEmpty());
    EXPECT_EQ(built.first(), 0);
    // Only a handful of the 3000 rows may exist as widgets; the bound leaves room for some beyond
    // the view.
    EXPECT_LT(built.size(), 25);
    EXPECT_EQ(sheet->panel()->height(), 720); // the estimated rows fill the sheet

    // Row 1000 lies above this offset as long as rows average less than 100 in height, which is
    // what the check on the first built index relies on.
    controller->jumpTo(100000);
    settle();
    built = list->builtIndexes();
    ASSERT_FALSE(built.isEmpty());
    EXPECT_LT(built.size(), 25);
    EXPECT_GT(built.first(), 1000);
    // The rows built are those in view.
    const QRect visible(list->mapFrom(sheet->currentPageView()->scrollView()->viewport(), QPoint(0, 0)),
                        sheet->currentPageView()->scrollView()->viewport()->size());
    // The middle row is taken because those at either end may be built just outside the view.
    EXPECT_TRUE(list->rowAt(built[built.size() / 2])->geometry().intersects(visible));
}

// Changing the provider makes the view build a whole new list widget. The new rows must take over
// what the old ones showed, so the entrance does not replay and the checkmarks fade from their
// previous state.
TEST_F(SelectionListTest, ARebuiltListKeepsWhatItsRowsShowed)
{
    window(420, 600);
    auto *view = mount(new ConsumerView([](ViewRef &ref) {
        const int selected = ref.watch(selectedIndexProvider);
        QList<CBottomSheetSelectItem> list = entries(3);
        // The index must stay within 0 to 2, as the list has three entries.
        list[selected].selected = true;
        return new CSliverBottomSheetSelect({.items = list});
    }));
    advance(600);
    // Looks the row up afresh on each call, since a rebuild may replace the row widgets and leave
    // a stored pointer dangling.
    auto row = [view](int i) { return qobject_cast<CIconTile *>(view->findChild<LazyColumn *>()->rowAt(i)); };
    ASSERT_NE(row(2), nullptr);
    EXPECT_NE(row(2)->entry(), nullptr); // entered once, staggered
    EXPECT_DOUBLE_EQ(row(0)->checkOpacity(), 1);

    container().notifier(selectedIndexProvider).setState(2);
    // Applies the rebuild without letting the checkmark animation finish, so the next checks see
    // both rows in between.
    settle();
    EXPECT_EQ(row(2)->entry(), nullptr); // no second entry
    EXPECT_LT(row(2)->checkOpacity(), 1);   // the checkmark pops in
    EXPECT_GT(row(0)->checkOpacity(), 0);   // and out of the row left
    advance(150);
    EXPECT_DOUBLE_EQ(row(2)->checkOpacity(), 1);
    EXPECT_DOUBLE_EQ(row(0)->checkOpacity(), 0);
}

TEST_F(SelectionListTest, SelectedItemsCardCountsSelectionsAnywhereInTheTree)
{
    window(420, 600);
    // Sklep, its child Regál and Chata are selected, which makes three; Dům and Půda are not, yet
    // the search still goes on below Dům.
    const QList<CBottomSheetSelectItem> tree{entry("Dům", false, {entry("Sklep", true, {entry("Regál", true)}), entry("Půda")}),
                                             entry("Chata", true)};
    auto *card = mount(new CBottomSheetSelectedItemsCard(tree, QStringLiteral("Selected Items")));
    EXPECT_EQ(card->countChip()->accessibleName(), QStringLiteral("3"));
    EXPECT_FALSE(card->isExpanded());
    EXPECT_EQ(card->shownBodyHeight(), 0);
    // Kept to show later that opening the body makes the whole card higher.
    const int closed = card->height();

    QTest::mouseClick(card->header(), Qt::LeftButton, {}, card->header()->rect().center());
    EXPECT_TRUE(card->isExpanded());
    // Stops partway through the opening; the 150 that follow bring the total to 270, by when the
    // body has its full height.
    advance(120);
    const int midway = card->shownBodyHeight();
    advance(150);
    const int open = card->shownBodyHeight();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, open);
    EXPECT_EQ(open, card->entries()->heightForWidth(card->entries()->width()));
    const auto labels = card->entries()->findChildren<CLabelWithColoredIconButton *>();
    ASSERT_EQ(labels.size(), 3);
    // The labels keep the depth-first order of the tree, with unselected parents left out.
    EXPECT_EQ(labels[0]->label(), QStringLiteral("Sklep"));
    EXPECT_EQ(labels[2]->label(), QStringLiteral("Chata"));
    EXPECT_GT(card->height(), closed);
}

// Markup in the title is shown as typed, so names that contain angle brackets keep their
// characters.
TEST_F(SelectionListTest, HeaderLayoutAndPlainTitles)
{
    window(420, 200);
    auto *trailing = new CIconButton(IconData{0xE4F6}, [] {});
    auto *header = mount(new CBottomSheetHeader({.title = QStringLiteral("<b>Box</b>"), .trailing = trailing,
                                                 .showDragHandle = true, .subtitle = UiText(QStringLiteral("Úprava: <i>x</i>"))}));
    TextSpanView *title = header->titleView();
    EXPECT_EQ(title->plainText(), QStringLiteral("<b>Box</b>"));
    // Drawn as the characters themselves, in bold 20.
    EXPECT_NEAR(title->block().lineSize().width(), AppTextStyles::bold20().metrics().horizontalAdvance(QStringLiteral("<b>Box</b>")), 1);
    // The handle is 32 × 4, centred, 12 from the top: a header 420 wide would put its left edge at
    // 194.
    EXPECT_EQ(header->dragHandleRect(), QRect((header->width() - 32) / 2, 12, 32, 4));
    EXPECT_EQ(title->geometry().top() >= 8 + 12, true);
    // `QRect::right()` is the last pixel inside, one less than left plus width, hence the extra 1
    // here and in the checks below.
    EXPECT_EQ(trailing->geometry().right(), header->width() - 16 - 1);
    EXPECT_EQ(title->geometry().right() + 16 + 1, trailing->geometry().left());
    // The subtitle starts 8 below whichever reaches lower, the title or the trailing button.
    EXPECT_EQ(header->subtitleView()->geometry().top(), std::max(title->geometry().bottom(), trailing->geometry().bottom()) + 1 + 8);
}

} // namespace
