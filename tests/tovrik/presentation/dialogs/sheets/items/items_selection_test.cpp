/*
 * Drives the item selection sheets as a user would: a test opens a sheet action on the mounted
 * host, lets the clock run until the list has settled, taps rows and confirms. The results are
 * then read back from the row titles, the log, the filter providers and the ids handed to the
 * caller's callback. Plain selections go through openPlain, while the edit flows build their own
 * actions and share the same row helpers. Widgets appear only after time has advanced, so a list
 * has to settle before its rows are read or tapped.
 */
#include "item_sheets_fixture.h"

#include "tovrik/presentation/components/item/edit_item_sheet_body.h"
#include "tovrik/presentation/dialogs/sheets/actions/items_edit_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/actions/multi_item_edit_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/actions/select_and_edit_items_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/actions/select_items_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/items_selection_sheet_page.h"
#include "tovrik/presentation/providers/items_filter_providers.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_close_button.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik_ui/components/select/c_sliver_bottom_sheet_select.h"
#include "tovrik_ui/components/tiles/c_icon_tile.h"
#include "tovrik_ui/modal_sheet/lazy_column.h"

#include "tovrik_ui/utils/text_span_view.h"

#include <QLineEdit>

using namespace itemsheets;

namespace {

// Adds the helpers for opening a selection, reading its rows and confirming it. The helpers look
// at whatever sheet is on top, so a test that opens several sheets in turn dismisses each one
// before the next.
class ItemsSelectionTest : public ItemSheetsTest {
protected:
    // The failing watch is queued before the base SetUp runs, and the item and the host widget are
    // added after it. Only a filter equal to the "broken" one meets the error; other filters read
    // the database as usual.
    void SetUp() override
    {
        ItemsFilter broken;
        broken.locationIds = QStringList{"broken"};
        extraOverrides.push_back(watchItemIdsCallProvider(std::optional<ItemsFilter>(broken))
                                     .overrideWithValue(foundation::AsyncValue<ItemIdsReading>::error(
                                         std::make_exception_ptr(std::runtime_error("database disk image is malformed")))));
        ItemSheetsTest::SetUp();
        // The kettle is the only item the tests expect in "garage", which lets a filter on that
        // place narrow the list to a single row.
        addItem("kettle", "Kettle", 1, "independent", "garage", "2026-01-04T00:00:00.000Z");
        mount(new QWidget, 420, 820);
    }
    // A plain selection; the chosen ids land in `chosen`.
    void openPlain(const QStringList &initial, bool multiSelect, ItemsFilter filter = {})
    {
        // The callback answers with a future that is already finished, so nothing on the caller's
        // side holds the sheet back after a confirm.
        SelectItemsSheetAction(&host(), filter, initial, multiSelect, [this](const QStringList &ids) {
            chosen.append(ids);
            return QtFuture::makeReadyFuture();
        }).show();
        settleList();
    }
    // Waits until the list has either rows or its empty text, so it serves searches with and
    // without matches. The result of the wait is not checked here; a list that never settles shows
    // up in the expectations that follow.
    void settleList()
    {
        advance(400);
        waitFor([&] { auto *list = onTop<CSliverBottomSheetSelect>(); return !rows().isEmpty() || (list && list->emptyState()); }, 3000);
        advance(400);
    }
    // Sees only the rows the lazy column has built at this moment, which for a long list is a
    // small part of it. Rows that are not icon tiles are skipped, and the result is empty while no
    // list is on top. The tiles are looked up afresh on each call because a rebuild may replace
    // them.
    QList<CIconTile *> rows()
    {
        QList<CIconTile *> found;
        if (auto *list = onTop<CSliverBottomSheetSelect>())
            if (LazyColumn *column = list->list())
                for (int i : column->builtIndexes())
                    if (auto *tile = qobject_cast<CIconTile *>(column->rowAt(i)))
                        found.append(tile);
        return found;
    }
    // A star marks a selected row, so one comparison covers content, order and selection: a chosen
    // Saw reads "Saw*", an unchosen one "Saw".
    QStringList titles()
    {
        QStringList shown;
        for (CIconTile *tile : rows())
            shown << tile->title() + (tile->isSelected() ? "*" : "");
        return shown;
    }
    // Takes the bare title, without the star that titles() adds, and taps the first match among
    // the built rows. A missing row is recorded as a failure without ending the test.
    void tapRow(const QString &title)
    {
        for (CIconTile *tile : rows())
            if (tile->title() == title) {
                tap(tile);
                advance(100);
                return;
            }
        ADD_FAILURE() << "no row " << title.toStdString();
    }
    // The ASSERT leaves only this helper, not the test that called it, so the test runs on to its
    // own checks after a missing bar.
    void choose()
    {
        QWidget *bar = sheet()->findChild<QWidget *>("choose");
        ASSERT_NE(bar, nullptr);
        tap(bar->findChild<CButton *>());
        advance(400);
    }

    // One entry for each call of the callback. An entry that is an empty list means a confirmed
    // empty selection; no entry at all means nothing was confirmed.
    QList<QStringList> chosen;
};

TEST_F(ItemsSelectionTest, ListsTheItemsAndStartsFromTheCallersIds)
{
    openPlain({"saw"}, true);
    EXPECT_EQ(titles(), QStringList({"Kettle", "Drill", "Saw*"}));
    // The expected text breaks off inside the filter's description, so the count does not depend
    // on how the filter's fields are printed.
    EXPECT_EQ(logged("Opened item selection sheet (multiSelect: true, initial: 1, filter: ItemsFilter("), 1);
    EXPECT_EQ(sheet()->currentPage().navBarHeight, 96);
    advance(800);
    shoot("items-selection");
    setTexts(textsOf(AppLocale::cs));
    advance(100);
    shoot("items-selection-czech");
    setTexts(textsOf(AppLocale::en));

    tapRow("Drill");
    EXPECT_EQ(titles(), QStringList({"Kettle", "Drill*", "Saw*"}));
    EXPECT_EQ(logged("Toggled item drill (wasSelected: false, multiSelect: true)"), 1);
    sheet()->dismiss();
    advance(400);

    // Opened again: the caller's ids, whatever was chosen in between.
    openPlain({"saw"}, true);
    EXPECT_EQ(titles(), QStringList({"Kettle", "Drill", "Saw*"}));
    choose();
    // A single entry also proves that the first sheet, dismissed with Drill still selected, never
    // called back.
    EXPECT_EQ(chosen, QList<QStringList>{{"saw"}});
    EXPECT_EQ(logged("Selected 1 items"), 1);
    EXPECT_TRUE(waitFor([&] { return sheets().isEmpty(); }));
}

TEST_F(ItemsSelectionTest, SingleSelectReplacesAndCanEndEmpty)
{
    openPlain({}, false);
    tapRow("Drill");
    tapRow("Saw");
    EXPECT_EQ(titles(), QStringList({"Kettle", "Drill", "Saw*"}));
    // A second tap on the chosen row clears it, so single selection can go back to nothing.
    tapRow("Saw");
    EXPECT_EQ(titles(), QStringList({"Kettle", "Drill", "Saw"}));
    EXPECT_TRUE(chosen.isEmpty()); // a tap never confirms
    choose();
    // Confirming nothing still calls back, with an empty list.
    EXPECT_EQ(chosen, QList<QStringList>{QStringList{}});
}

// "Add all below" makes the listed items the selection: choices the narrower filter hides drop out.
TEST_F(ItemsSelectionTest, AddAllBelowReplacesTheSelection)
{
    ItemsFilter garage;
    garage.locationIds = QStringList{"garage"};
    openPlain({"drill", "saw"}, true);
    // Changing the filter after opening leaves Drill and Saw selected but out of sight. Adding to
    // the selection would give three ids at the end; replacing it gives kettle alone.
    container().notifier(itemsFilterSelectionProvider).setState(garage);
    settleList();
    EXPECT_EQ(titles(), QStringList{"Kettle"});
    tap(onTop<QWidget>("addAllBelow"));
    EXPECT_EQ(logged("Added all 1 items from current filter to selection"), 1);
    choose();
    EXPECT_EQ(chosen, QList<QStringList>{{"kettle"}});
}

// A long list is read by window: the sheet builds and reads only the rows near its view, yet
// "Add all below" takes every found item.
TEST_F(ItemsSelectionTest, AddAllOverTenThousandFoundItemsSelectsThemAll)
{
    QList<QVariantList> bolts;
    // Each entry fills the three placeholders of the insert below in order: id, name and item id.
    // For i = 7 these are "bolt-7", "Bolt 7" and "B7".
    for (int i = 0; i < 10000; ++i)
        bolts.append({QStringLiteral("bolt-%1").arg(i), QStringLiteral("Bolt %1").arg(i), QStringLiteral("B%1").arg(i)});
    // The whole batch runs inside one write transaction, and the lambda holds its own copy of the
    // list, so it does not depend on this scope while it runs.
    testsupport::await(reg.database->writeTransaction([bolts](replivo::SqliteConnection &c) {
        c.executeBatch(QStringLiteral("INSERT INTO items (id, name, count, instancesType, itemId, locationId, organizationId, createdAt, "
                                      "updatedAt) VALUES (?, ?, 1, 'independent', ?, 'bin', '', '2026-01-01T00:00:00.000Z', "
                                      "'2026-01-01T00:00:00.000Z')"),
                       bolts);
    }), testsupport::kLargeFixtureTimeoutMs);
    ItemsFilter inTheBin;
    inTheBin.locationIds = QStringList{"bin"};
    openPlain({}, true, inTheBin);
    auto *header = onTop<TextSpanView>("searchResults");
    // The header is looked up again on every round, since it may be missing or replaced while
    // results arrive. Both conditions are needed: the count covers everything found, while the
    // rows show that the visible window has been read too.
    ASSERT_TRUE(waitFor([&] {
        advance(50);
        header = onTop<TextSpanView>("searchResults");
        return header && header->plainText() == "Search Results (10000):" && !rows().isEmpty();
    }, testsupport::kLargeFixtureTimeoutMs)) << (header ? header->plainText().toStdString() : "no header") << " rows " << rows().size();
    EXPECT_LT(rows().size(), 100) << "only the rows near the view are built";
    tap(onTop<QWidget>("addAllBelow"));
    EXPECT_EQ(logged("Added all 10000 items from current filter to selection"), 1);
    choose();
    // Has to stop the test here, because first() on an empty list is not allowed.
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first().size(), 10000);
    // The set drops duplicates, so a repeated id that hides a missing one would bring the size
    // below 10000.
    EXPECT_EQ(QSet<QString>(chosen.first().cbegin(), chosen.first().cend()).size(), 10000);
}

// Nothing listed (no match, or a failing watch): the empty text, and nothing to add.
TEST_F(ItemsSelectionTest, AddAllIsOffWhileNothingIsListed)
{
    // No item lies in "nowhere", so its watch succeeds with nothing; "broken" meets the failing
    // override from SetUp. Both have to end in the same state.
    for (const char *location : {"nowhere", "broken"}) {
        SCOPED_TRACE(location);
        ItemsFilter filter;
        filter.locationIds = QStringList{location};
        openPlain({}, true, filter);
        ASSERT_TRUE(waitFor([&] {
            auto *list = onTop<CSliverBottomSheetSelect>();
            return list && list->emptyState() && !onTop<QWidget>("addAllBelow")->isEnabled();
        }, 3000));
        // The first sheet has to be gone before the next round, or the lookups could find its
        // list.
        sheet()->dismiss();
        advance(400);
    }
}

TEST_F(ItemsSelectionTest, SearchingNarrowsTheListAfterTheDelay)
{
    openPlain({}, true);
    auto *field = onTop<CTextInput>("searchItems");
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field->findChild<QLineEdit *>(), " kettle ");
    // The query is still unset 200 after the last key and set by 400, so the delay ends between
    // the two checks. The spaces around the word are trimmed on the way.
    advance(200);
    EXPECT_EQ(container().read(itemsFilterSelectionProvider).searchQuery, std::nullopt);
    advance(200);
    EXPECT_EQ(container().read(itemsFilterSelectionProvider).searchQuery, "kettle");
}

// The selected page lists the chosen items newest created first; "Unselect all" empties the
// selection; its close button closes the whole sheet.
TEST_F(ItemsSelectionTest, TheSelectedPage)
{
    // The ids are passed in an order other than the expected one, so a page that merely kept the
    // caller's order would show Saw first.
    openPlain({"saw", "kettle", "drill"}, true);
    tap(sheet()->findChild<QWidget *>("selectedCount"));
    settleList();
    EXPECT_EQ(pageIds(), QStringList({"items_selection_sheet_page", "items_selection_selected_sheet_page"}));
    EXPECT_EQ(titles(), QStringList({"Kettle*", "Drill*", "Saw*"}));
    tapRow("Drill");
    // On this page a deselected item loses its row, whereas in the main list it would only lose
    // its mark.
    EXPECT_EQ(titles(), QStringList({"Kettle*", "Saw*"}));
    tap(sheet()->findChild<QWidget *>("unselectAll"));
    advance(100);
    EXPECT_TRUE(titles().isEmpty());
    EXPECT_TRUE(sheet()->findChild<QWidget *>("choose"));
    tap(sheet()->currentPageView()->findChild<SheetCloseButton *>());
    advance(400);
    EXPECT_TRUE(sheets().isEmpty());
    // Closing is not confirming: the callback is not called, not even with an empty list.
    EXPECT_TRUE(chosen.isEmpty());
}

// One chosen item opens its edit page, several the group page, none closes; the multi-item edit
// sheet opens the group page for one item too.
TEST_F(ItemsSelectionTest, TheFlowsRouteOneIdApartFromSeveral)
{
    // One run through a flow: open the sheet, tap the titles in `ids`, confirm, then compare the
    // page on top with `opened`.
    struct Case {
        const char *flow;
        std::function<void(QWidget *)> open;
        QStringList ids;
        QString opened; // "" when the sheet closes
    };
    const auto itemsEdit = [](QWidget *w) { ItemsEditSheetAction(w, ItemsFilter(), {}).show(); };
    const auto selectAndEdit = [](QWidget *w) { SelectAndEditItemsSheetAction(w, "Chart", ItemsFilter(), {}, true).show(); };
    const auto multiEdit = [](QWidget *w) { MultiItemEditSheetAction(w).show(); };
    const QList<Case> cases{
        {"items edit, one", itemsEdit, {"Drill"}, "items_edit_sheet_page_id"},
        {"items edit, two", itemsEdit, {"Drill", "Saw"}, "group_actions_sheet"},
        {"items edit, none", itemsEdit, {}, ""},
        {"select and edit, one", selectAndEdit, {"Drill"}, "items_edit_sheet_page_id"},
        {"select and edit, two", selectAndEdit, {"Drill", "Saw"}, "group_actions_sheet"},
        {"multi-item edit, one", multiEdit, {"Drill"}, "group_actions_sheet"},
        {"multi-item edit, none", multiEdit, {}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flow);
        c.open(&host());
        settleList();
        // Each flow starts with nothing selected, so the tapped titles are the whole selection.
        for (const QString &title : c.ids)
            tapRow(title);
        choose();
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(waitFor([&] { return sheets().isEmpty(); }));
            continue;
        }
        // The edit or group page is pushed onto the selection page in the same sheet, so both ids
        // are on the stack.
        EXPECT_EQ(pageIds(), QStringList({"items_selection_sheet_page", c.opened}));
        sheet()->dismiss();
        advance(400);
    }
    // The counts run over the whole loop. The one-item cases of the first two flows make 2 here;
    // the multi-item flow does not log this line, as it sends one item to the group page. The
    // two-item cases log a different text in each flow, so each text counts once.
    EXPECT_EQ(logged("Single item selected, opening edit sheet"), 2);
    EXPECT_EQ(logged("Selected 2 items for group actions"), 1);
    EXPECT_EQ(logged("Multiple items selected (2), opening group actions"), 1);
    EXPECT_EQ(logged("Opening select and edit items sheet: Chart"), 2);
    // Logged for both multi-item cases, the dismissed sheet as well as the one that closed on an
    // empty choice.
    EXPECT_EQ(logged("Closed multi-item edit sheet"), 2);
}

TEST_F(ItemsSelectionTest, TwoFilterContextEntriesMakeATallerBar)
{
    SelectAndEditItemsSheetAction(&host(), "Missing", ItemsFilter(), {}, true,
                                  QList<FilterContextEntry>{{"Location", "Shed"}, {"Type", "Tools"}})
        .show();
    settleList();
    // Two context entries raise the bar to 112; with one entry it keeps the 96 that the plain
    // selection also has.
    EXPECT_EQ(sheet()->currentPage().navBarHeight, 112);
    sheet()->dismiss();
    advance(400);
    SelectAndEditItemsSheetAction(&host(), "Missing", ItemsFilter(), {}, true, QList<FilterContextEntry>{{"Location", "Shed"}}).show();
    settleList();
    EXPECT_EQ(sheet()->currentPage().navBarHeight, 96);
}

// The filter control pushes the filter page over the selection's own filter; applying replaces
// that filter (the items screen's stays as it was) and returns to the list.
TEST_F(ItemsSelectionTest, TheFilterControlAppliesToTheSelectionsOwnFilter)
{
    ItemsFilter start;
    start.locationIds = QStringList{"shed"};
    openPlain({}, true, start);
    // Only Drill lies in the shed, so the full list after the reset shows that the place filter
    // has really gone.
    EXPECT_EQ(titles(), QStringList({"Drill"}));
    tap(sheet()->findChild<QWidget *>("filterControl"));
    advance(400);
    EXPECT_EQ(pageIds(), QStringList({"items_selection_sheet_page", "items_filter_selection_sheet_page_id"}));
    EXPECT_EQ(logged("Opening item filter selection sheet (selected: 1)"), 1);
    tap(sheet()->findChild<QWidget *>("resetFilter"));
    advance(100);
    // The confirm button is a wrapper, so its inner button is asked to tap itself.
    onTop<SheetConfirmButton>(QStringLiteral("applyFilter"))->button()->tap();
    settleList();
    EXPECT_EQ(pageIds(), QStringList({"items_selection_sheet_page"}));
    EXPECT_EQ(container().read(itemsFilterSelectionProvider), ItemsFilter{});
    EXPECT_EQ(container().read(itemsFilterProvider), ItemsFilter{});
    EXPECT_EQ(titles(), QStringList({"Kettle", "Drill", "Saw"}));
    EXPECT_EQ(logged("Applied item filter selection: ItemsFilter("), 1);
}

} // namespace
