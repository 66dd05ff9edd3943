/*
 * Drives the items filter sheet through its widgets and checks both what it draws and what it
 * hands back. A test opens the sheet over a host widget, looks widgets up by object name on the
 * top page, acts on them and then calls advance() so that transitions and rebuilds are done before
 * it reads the result. Edits made in the sheet land in a shared draft held by
 * itemsFilterDraftProvider; the caller's callback gets the filter only on Apply. Picker pages are
 * pushed onto the same sheet and write their choice into that draft when they return.
 */
#include "filter_sheet_fixture.h"

#include "tovrik/presentation/dialogs/sheets/actions/select_items_filter_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/items_filter_selection_sheet_page.h"
#include "tovrik_ui/utils/text_span_view.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_close_button.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/items_filter/filter_tile.h"
#include "tovrik/presentation/components/pickers/labeled_label_select.h"
#include "tovrik/presentation/providers/items_filter_draft_provider.h"
#include "tovrik/presentation/providers/selection_sheet_state.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik_ui/components/inputs/c_dropdown.h"
#include "tovrik_ui/components/inputs/c_labeled_dropdown.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/buttons/c_label_with_multi_toggle_button.h"
#include "tovrik_ui/components/buttons/c_multi_toggle_button.h"
#include "tovrik_ui/components/buttons/c_text_button.h"
#include "tovrik_ui/components/core/c_selectable_surface.h"
#include "tovrik_ui/components/tiles/c_icon_tile.h"

#include <QTest>

using namespace tovrik;
using namespace tovrik_ui;
using namespace filtertest;
using foundation::DateTime;

namespace {

// Collects what the sheet hands back, so that a test can tell a sheet that was applied (an entry
// in confirmed) from one that was merely closed (shown finished, confirmed empty).
class ItemsFilterSheetTest : public FilterSheetTest {
protected:
    // Starts the world first, since the action needs the host widget that start() returns, then
    // shows the sheet and waits for it to be in place. The sheet is reached through the same
    // action that application code calls, not by building the page directly.
    void open(const ItemsFilter &initial, const World &world = World(), int height = 900)
    {
        view = start(world, 420, height);
        // The callback appends instead of overwriting, so a test can check that Apply fired
        // exactly once as well as what it delivered. The returned future finishes when the sheet
        // has closed.
        shown = SelectItemsFilterSheetAction(view, [this](const ItemsFilter &f) { confirmed.push_back(f); }, initial).show();
        advance(600);
    }
    // Looks the row up afresh at each call and gives nullptr when the row is not drawn, which the
    // hidden-row tests rely on.
    FilterTile *tile(const QString &name) { return onTop<FilterTile>(name); }
    // Sends a real mouse click to the tile's surface, then waits for the pushed picker page. The
    // tile must exist: a null result of tile() would be dereferenced here.
    void tap(FilterTile *t)
    {
        QTest::mouseClick(t->surface(), Qt::LeftButton);
        advance(600);
    }
    // Presses the confirm button and waits until the sheet is gone, so that confirmed and shown
    // can be read right after it.
    void apply()
    {
        onTop<SheetConfirmButton>(QStringLiteral("applyFilter"))->button()->tap();
        advance(600);
    }
    // Both helpers map into the sheet's coordinates, so rows with different parents can be
    // compared.
    QPoint topOf(QWidget *w) { return w->mapTo(sheet(), QPoint(0, 0)); }
    // Uses height(), which is one past the last pixel row, so a plain difference gives the gap: a
    // row at y 100 with height 48 ends at 148, and a next row at 164 is 16 away.
    QPoint bottomOf(QWidget *w) { return w->mapTo(sheet(), QPoint(0, w->height())); }

    QWidget *view = nullptr;
    QFuture<void> shown;
    std::vector<ItemsFilter> confirmed;
};

TEST_F(ItemsFilterSheetTest, TheDefaultFilterShowsNoResetAndComesBackUnchanged)
{
    open(ItemsFilter{});
    EXPECT_EQ(onTop<CTextButton>(QStringLiteral("resetFilter")), nullptr);
    for (const char *name : {"countFilter", "expirationFilter", "lastModifiedFilter", "createdFilter", "lastPrintedFilter"}) {
        // An inactive row has no clear button at all, so both are checked for the same row; the
        // streamed name tells which row failed.
        EXPECT_FALSE(tile(QString::fromLatin1(name))->isActive()) << name;
        EXPECT_EQ(tile(QString::fromLatin1(name))->clearButton(), nullptr) << name;
    }
    apply();
    // Must be an ASSERT: with an empty vector the next line would read past its end.
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(confirmed[0], ItemsFilter{});
    EXPECT_TRUE(shown.isFinished());
    const QStringList lines = infoLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Opening items filter sheet with initial filter: ") + ItemsFilter{}.toString()));
    EXPECT_TRUE(lines.contains(QStringLiteral("Confirmed items filter: ") + ItemsFilter{}.toString()));
    // The closing line comes last, so the confirmation has to be logged before the sheet reports
    // itself closed.
    EXPECT_EQ(lines.last(), QStringLiteral("Closed items filter sheet"));
}

// A search text counts as no active row but differs from the default: Reset shows, and after it
// Apply hands back the default filter, search text gone.
TEST_F(ItemsFilterSheetTest, ResetShowsForASearchAloneAndDropsIt)
{
    open(ItemsFilter{.searchQuery = QStringLiteral("drill")});
    EXPECT_FALSE(tile(QStringLiteral("countFilter"))->isActive());
    auto *reset = onTop<CTextButton>(QStringLiteral("resetFilter"));
    ASSERT_NE(reset, nullptr);
    reset->tap();
    // The Reset button disappears on a rebuild, so the lookup below needs this step first. The
    // sheet itself stays open after a reset.
    advance(100);
    EXPECT_EQ(onTop<CTextButton>(QStringLiteral("resetFilter")), nullptr);
    EXPECT_TRUE(infoLines().contains(QStringLiteral("Resetting item filters to defaults")));
    apply();
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(confirmed[0], ItemsFilter{});
}

// With sync off the users and verification rows are not drawn and leave no gap; the conditions
// they would show still pass through to Apply.
struct HiddenRowsCase {
    // The first two are the conditions of the world, the last two the rows expected from them. The
    // users row needs sync alone; the verification row needs sync and an organization that
    // verifies.
    bool syncOn, verifies, usersRow, verificationRow;
};

class HiddenRowsTest : public ItemsFilterSheetTest, public testing::WithParamInterface<HiddenRowsCase> {};

TEST_P(HiddenRowsTest, HiddenRowsLeaveNoGapAndKeepTheirConditions)
{
    const HiddenRowsCase c = GetParam();
    // Sets a condition for both optional rows, so a sheet that dropped the condition of an undrawn
    // row would fail the last comparison.
    const ItemsFilter filter{.userIds = QStringList{"u1"}, .verificationPreset = VerificationFilterPreset::unverified};
    open(filter, World{.syncOn = c.syncOn, .organizationVerifies = c.verifies});
    EXPECT_EQ(tile(QStringLiteral("userFilter")) != nullptr, c.usersRow);
    EXPECT_EQ(tile(QStringLiteral("verificationFilter")) != nullptr, c.verificationRow);
    // The neighbour above the count row changes with the case: the users row if drawn, otherwise
    // the tag row. The cast gives both branches of the conditional one pointer type, since the two
    // widget classes differ.
    QWidget *above = c.usersRow ? static_cast<QWidget *>(tile(QStringLiteral("userFilter"))) : onTop<LabeledLabelSelect>(QStringLiteral("tagFilter"));
    // 16 is the normal distance between two rows. An undrawn row that kept its place in the layout
    // would make this larger.
    EXPECT_EQ(topOf(tile(QStringLiteral("countFilter"))).y() - bottomOf(above).y(), 16);
    // Same check further down: the last-modified row follows the verification row if that is
    // drawn, otherwise the expiration row.
    QWidget *beforeModified = c.verificationRow ? tile(QStringLiteral("verificationFilter")) : tile(QStringLiteral("expirationFilter"));
    EXPECT_EQ(topOf(tile(QStringLiteral("lastModifiedFilter"))).y() - bottomOf(beforeModified).y(), 16);
    apply();
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(confirmed[0], filter);
}

// In the first case the organization verifies but sync is off, and the verification row must still
// be missing: sync decides first.
INSTANTIATE_TEST_SUITE_P(BySyncAndVerification, HiddenRowsTest,
                         testing::Values(HiddenRowsCase{false, true, false, false}, HiddenRowsCase{true, false, true, false},
                                         HiddenRowsCase{true, true, true, true}));

TEST_F(ItemsFilterSheetTest, RowsShowTheirConditions)
{
    const DateTime march20 = DateTime::fromLocalParts(2026, 3, 20);
    // The row is given by object name; active also stands for the presence of the clear button,
    // and value is the text shown in the row.
    struct Case {
        ItemsFilter filter;
        const char *row;
        bool active;
        QString value;
    };
    // The preset decides whether a row is active, not its bounds: createdBefore without a preset
    // leaves the created row inactive and blank. A custom count is written from the bounds that
    // are set, so 3 and 3 give "3 - 3", a lone minimum of 2 gives "≥ 2" and no bounds give an
    // empty text on a row that is still active. Without dates, a custom expiration is blank too,
    // while a custom last-modified range reads "Custom".
    const Case cases[] = {
        {{.minCount = 3, .maxCount = 3, .countPreset = CountFilterPreset::custom}, "countFilter", true, "3 - 3"},
        {{.minCount = 2, .countPreset = CountFilterPreset::custom}, "countFilter", true, "≥ 2"},
        {{.maxCount = 9, .countPreset = CountFilterPreset::custom}, "countFilter", true, "≤ 9"},
        {{.countPreset = CountFilterPreset::custom}, "countFilter", true, ""},
        {{.maxCount = 5, .countPreset = CountFilterPreset::belowFive}, "countFilter", true, "Below 5"},
        {{.expirationPreset = ExpirationFilterPreset::custom}, "expirationFilter", true, ""},
        {{.expirationPreset = ExpirationFilterPreset::expired}, "expirationFilter", true, "Expired items"},
        {{.lastModifiedPreset = LastModifiedFilterPreset::custom}, "lastModifiedFilter", true, "Custom"},
        {{.createdBefore = march20, .createdPreset = CreatedFilterPreset::custom}, "createdFilter", true, "To: Mar 20, 2026"},
        {{.lastPrintedAfter = march20, .lastPrintedPreset = LastPrintedFilterPreset::custom}, "lastPrintedFilter", true, "From: Mar 20, 2026"},
        {{.createdBefore = march20}, "createdFilter", false, ""},
    };
    view = start();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filter.toString().toStdString());
        // The cases run in one container and so share one draft; it is set to the case's filter
        // before the sheet opens.
        container().notifier(itemsFilterDraftProvider).setState(c.filter);
        const auto opened = SelectItemsFilterSheetAction(view, {}, c.filter).show();
        advance(600);
        FilterTile *t = tile(QString::fromLatin1(c.row));
        // Stops the test here, because the checks below dereference the tile.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->isActive(), c.active);
        EXPECT_EQ(t->clearButton() != nullptr, c.active);
        EXPECT_EQ(t->valueText(), c.value);
        // The sheet has to be gone before the next round, or the lookup by name could meet the
        // tile of the previous case.
        sheet()->dismiss();
        advance(600);
    }
}

TEST_F(ItemsFilterSheetTest, UsersShowByNameOrEMailAndOthersByTheEndOfTheirId)
{
    // Covers the three ways a user can be named: by name, by e-mail when there is no name, and by
    // id when there is neither. Two users are spelled out and the rest are counted, so three ids
    // give two names and "+1 more".
    open(ItemsFilter{.userIds = QStringList{"u-ann", "u-bob", "u-0123456789"}},
         World{.syncOn = true,
               .members = MembersValue::data({member("u-ann", QStringLiteral("Ann")), member("u-bob", std::nullopt, QStringLiteral("bob@x.cz")),
                                              member("u-0123456789", std::nullopt)})});
    EXPECT_EQ(tile(QStringLiteral("userFilter"))->valueText(), QStringLiteral("Ann, bob@x.cz +1 more"));
    // Changes the draft behind the open sheet, which must redraw the row. The names follow the
    // order of the ids, not of the members, and the long id is cut to its last five characters:
    // "u-0123456789" becomes "...56789".
    container().notifier(itemsFilterDraftProvider).updateUserIds(QStringList{"u-0123456789", "u-ann"});
    advance(100);
    EXPECT_EQ(tile(QStringLiteral("userFilter"))->valueText(), QStringLiteral("...56789, Ann"));
}

TEST_F(ItemsFilterSheetTest, UsersShowAsACountWhileTheMembersLoad)
{
    // Without the member list no name can be resolved, so the row falls back to the number of ids,
    // here 3.
    open(ItemsFilter{.userIds = QStringList{"u-ann", "u-bob", "u-cyril"}}, World{.syncOn = true, .members = MembersValue::loading()});
    EXPECT_EQ(tile(QStringLiteral("userFilter"))->valueText(), QStringLiteral("3 Selected"));
}

// A picker's result is written into the draft and the filter page shows again; a picker's close
// closes the whole sheet and applies nothing.
TEST_F(ItemsFilterSheetTest, APickerReturnsToTheFilterPageAndItsCloseAppliesNothing)
{
    open(ItemsFilter{});
    tap(tile(QStringLiteral("countFilter")));
    EXPECT_EQ(sheet()->pageIds().last(), QStringLiteral("count_range_selection_sheet_page"));
    onTop<CIconTile>(QStringLiteral("belowFive"))->tap();
    advance(600);
    // Compares the whole page stack, not just its top: the picker must have been removed, leaving
    // the filter page alone.
    EXPECT_EQ(sheet()->pageIds(), (QList<std::optional<QString>>{QStringLiteral("items_filter_selection_sheet_page_id")}));
    EXPECT_EQ(tile(QStringLiteral("countFilter"))->valueText(), QStringLiteral("Below 5"));
    // The preset carries its own bound into the draft: belowFive sets the maximum to 5 and leaves
    // the minimum absent.
    EXPECT_TRUE(infoLines().contains(QStringLiteral("Updated count filter: preset=CountFilterPreset.belowFive, min=null, max=5")));

    tap(tile(QStringLiteral("expirationFilter")));
    EXPECT_EQ(sheet()->pageIds().last(), QStringLiteral("date_range_selection_sheet_page"));
    // Closing from the pushed page must take the filter page with it. The count chosen earlier is
    // then in the draft only, so confirmed stays empty.
    onTop<SheetCloseButton>()->tap();
    advance(600);
    EXPECT_TRUE(sheets().isEmpty());
    EXPECT_TRUE(shown.isFinished());
    EXPECT_TRUE(confirmed.empty());
}

// A label row pushes the labels selection (several at once); its choice is stored as a list.
TEST_F(ItemsFilterSheetTest, ALabelRowStoresTheChosenLabels)
{
    Label garage;
    garage.id = QStringLiteral("loc-garage");
    garage.name = QStringLiteral("Garage");
    // The type ties the label to the location row used below.
    garage.type = LabelType::location;
    open(ItemsFilter{}, World{.labels = {garage}});
    onTop<LabeledLabelSelect>(QStringLiteral("locationFilter"))->dropdown()->findChild<CDropdown *>()->tap();
    advance(600);
    EXPECT_EQ(sheet()->pageIds().last(), QStringLiteral("labels_selection_sheet_page"));
    // Selects through the state holder instead of tapping a row. The key must be the one the
    // labels page uses, or the confirm button would return an empty selection.
    container().notifier(selectionSheetStateProvider(QStringLiteral("label_selection_sheet"))).selectAll({garage.id});
    advance(100);
    onTop<SheetConfirmButton>()->button()->tap();
    advance(600);
    // A count of 1 means that the labels page has been popped and the filter page is on top again,
    // so the lookup in the next line reads the filter row.
    EXPECT_EQ(sheet()->pageCount(), 1);
    EXPECT_EQ(onTop<LabeledLabelSelect>(QStringLiteral("locationFilter"))->selectedIds(), QStringList{garage.id});
    EXPECT_TRUE(infoLines().contains(QStringLiteral("Updated LabelType.location filters with 1 selections")));
    apply();
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(confirmed[0].locationIds, QStringList{garage.id});
}

TEST_F(ItemsFilterSheetTest, ClearAndSortChangeOnlyTheDraftUntilApply)
{
    open(ItemsFilter{.expirationPreset = ExpirationFilterPreset::expired});
    tile(QStringLiteral("expirationFilter"))->clearButton()->tap();
    advance(100);
    EXPECT_FALSE(tile(QStringLiteral("expirationFilter"))->isActive());
    // Option 0 is ascending here and name in the sort field below, as the filter expected at the
    // end shows.
    onTop<CLabelWithMultiToggleButton>(QStringLiteral("sortDirection"))->toggle()->tapOption(0);
    onTop<CLabelWithMultiToggleButton>(QStringLiteral("sortBy"))->toggle()->tapOption(0);
    advance(100);
    // Three edits have been made by now and the caller must not have heard of them.
    EXPECT_TRUE(confirmed.empty());
    apply();
    ASSERT_EQ(confirmed.size(), 1u);
    // The cleared expiration is back at its default, so the sort fields alone differ from a
    // default filter. The extra parentheses keep the commas in the braces from splitting the
    // macro's arguments.
    EXPECT_EQ(confirmed[0], (ItemsFilter{.sortBy = ItemSortField::name, .descending = false}));
}

TEST_F(ItemsFilterSheetTest, AResetPutsTheSortTogglesBack)
{
    open(ItemsFilter{.sortBy = ItemSortField::count, .descending = false});
    // Both toggles are fetched before the reset and read after it, so the reset has to update
    // these widgets in place; replacing them would leave the pointers dangling.
    auto *sortBy = onTop<CLabelWithMultiToggleButton>(QStringLiteral("sortBy"))->toggle();
    auto *direction = onTop<CLabelWithMultiToggleButton>(QStringLiteral("sortDirection"))->toggle();
    EXPECT_EQ(sortBy->selectedIndex(), 5);
    onTop<CTextButton>(QStringLiteral("resetFilter"))->tap();
    advance(300);
    // 3 and 1 are the options of the default sort field and direction. The count field chosen at
    // the start was option 5.
    EXPECT_EQ(sortBy->selectedIndex(), 3);
    EXPECT_EQ(direction->selectedIndex(), 1);
}

// Pushed from a list that came from a filter (a chart, a history entry), the header names it.
TEST_F(ItemsFilterSheetTest, AFilterContextStandsUnderTheTitle)
{
    QWidget *host = start();
    // Builds the page directly, because the context entries are an argument of the page that the
    // open() helper does not pass.
    openPage(host, [host](std::function<void()> close) {
        return ItemsFilterSelectionSheetPage(AppTheme::of(host), true, close, ItemsFilter{}, {},
                                             QList<FilterContextEntry>{{QStringLiteral("Location"), QStringLiteral("Garage")}});
    });
    // The context line needs room under the title, so the height of the bar is checked as well as
    // the text.
    EXPECT_EQ(sheet()->currentPage().navBarHeight, 96);
    QStringList texts;
    for (auto *text : sheet()->currentPageView()->findChildren<TextSpanView *>())
        texts << text->plainText();
    // On failure the message lists the texts found, joined with bars, which shows whether the line
    // is missing or worded differently.
    EXPECT_TRUE(texts.contains(QStringLiteral("Location: Garage"))) << texts.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(ItemsFilterSheetTest, Screenshot)
{
    // Sync and verification are both on so that the two optional rows are in the picture; the
    // height of 1500 instead of 900 gives the longer list room.
    open(ItemsFilter{.userIds = QStringList{"u-ann"},
                     .minCount = 3,
                     .maxCount = 3,
                     .verificationPreset = VerificationFilterPreset::notVerifiedLast3Months,
                     .countPreset = CountFilterPreset::custom},
         World{.syncOn = true, .organizationVerifies = true, .members = MembersValue::data({member("u-ann", QStringLiteral("Ann Novák"))})},
         1500);
    advance(600);
    shoot(QStringLiteral("items-filter-sheet"));
    // Switches the language under the open sheet, so the second picture also shows that its texts
    // follow the change.
    setTexts(texts(AppLocale::cs));
    shoot(QStringLiteral("items-filter-sheet-czech"));
}

} // namespace
