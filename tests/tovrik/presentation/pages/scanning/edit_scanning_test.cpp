/*
 * Tests the sheet that edits a tally of scanned codes, and the scanning page that fills it. Codes
 * reach the tally either as camera frames through the page or straight from the stored settings
 * through openSheet. The sheet then splits them into found items and unrecognised codes, and the
 * tests act through its menus and buttons and compare both the cards and the tally. Resolving
 * codes takes time, so after each change a test waits for the cards before it reads them. The
 * lookups search just the page on top, so a pushed page must be popped before the cards below can
 * be found again.
 */
#include "scanning_screen_fixture.h"

#include "tovrik/application/services/resolved_scanned_items_notifier.h"
#include "tovrik/application/services/scanned_items_notifier.h"
#include "tovrik/presentation/components/item/id_card.h"
#include "tovrik/presentation/components/item/id_card_list_card.h"
#include "tovrik/presentation/components/item/item_tile.h"
#include "tovrik/presentation/components/scanner/animated_counters.h"
#include "tovrik/presentation/dialogs/sheets/actions/edit_scanned_items_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/dialogs/sheets/pages/scanning/edit_scanned_items_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/scanning/id_card_list_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/number_selection_sheet_page.h"
#include "tovrik/presentation/pages/scanning/edit_scanning_page.h"
#include "tovrik/presentation/providers/selection_count_sheet_state.h"
#include "tovrik_ui/components/context_menu/c_context_menu.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/modal_sheet/lazy_column.h"
#include "tovrik_ui/utils/text_span_view.h"

using namespace scanningscreens;

namespace {

// A shared drill (4 pieces), an independent saw and a ladder, newest updated first: drill, saw.
class EditScanningTest : public ScanningScreenTest {
protected:
    // The base SetUp installs the provider overrides first. The two items differ in update time,
    // so the drill is tiles().first() and the saw tiles().last() wherever both are listed.
    void SetUp() override
    {
        ScanningScreenTest::SetUp();
        addItem("drill", "DRILL-1", "2026-01-03T00:00:00.000Z", "shared", 4);
        addItem("saw", "SAW-1", "2026-01-02T00:00:00.000Z");
    }
    // Opens the sheet over a plain view with the tally `counts`.
    void openSheet(const OrderedMap<QString, int> &counts)
    {
        // The tally is seeded through the stored settings, not by scanning, so no scanning page or
        // camera frame is needed here.
        reg.settings.service->updateSettings(reg.settings.current().copyWith(
            {.scannedItemsState = std::optional<ScannedItemsState>(ScannedItemsState{.scannedItems = counts})}));
        // Both subscriptions are kept in members, so they still hold after this helper returns and
        // the test goes on reading the tally.
        settingsWatch = container().listen(localSettingsNProvider, [](const LocalSettings &) {});
        tallyWatch = container().listen(scannedItemsProvider, [](const ScannedItemsState &) {});
        // The settings update arrives asynchronously; opening the sheet before the tally equals
        // `counts` could show an older one.
        ASSERT_TRUE(waitFor([&] { return tally().scannedItems == counts; }));
        QWidget *view = mount(new QWidget, 420, 900);
        EditScannedItemsSheetAction(view).show();
        advance(openMs);
        // Each poll also moves the fake clock 20 ms, so timed work goes on while real events are
        // processed. This waits for the found card alone, not for its tiles; a test that needs
        // tiles waits for their number itself.
        ASSERT_TRUE(waitFor([&] { advance(20); return found() != nullptr; }));
    }
    ScannedItemsState tally() { return container().read(scannedItemsProvider); }
    QWidget *found() { return onTop<QWidget>("foundItems"); }
    QWidget *unrecognized() { return onTop<QWidget>("unrecognizedItems"); }
    // Gives an empty list while the found card is absent, so a wait can poll it at any moment.
    QList<ItemTile *> tiles() { return found() ? found()->findChildren<ItemTile *>() : QList<ItemTile *>{}; }
    // Titles in shown order, with "+count" added where the tile offers to modify its count, so one
    // comparison covers order, names and that button: a shared drill reads "Item DRILL-1+count".
    QStringList tileTitles()
    {
        QStringList titles;
        for (ItemTile *tile : tiles())
            titles << tile->findChild<COptionTile *>()->title() + (tile->findChild<QWidget *>("modifyCount") ? "+count" : "");
        return titles;
    }
    // The titles of the unrecognised cards in shown order; empty both when the card is absent and
    // when it holds no codes.
    QStringList unrecognizedCodes()
    {
        QStringList codes;
        if (unrecognized())
            for (IdCard *card : unrecognized()->findChildren<IdCard *>())
                codes << card->findChild<COptionTile *>()->title();
        return codes;
    }
    // Runs the menu entry `title` of `menu`.
    void runEntry(CContextMenu *menu, const QString &title)
    {
        ASSERT_NE(menu, nullptr);
        // Titles are resolved through the host's current text table, so `title` has to be the text
        // in the language the test has set.
        for (const CContextMenuItem &entry : menu->items())
            if (entry.title.resolve(host().theme().texts()) == title) {
                entry.onTap();
                settle();
                // Leaves the loop straight after the action, since an entry such as "Unselect" can
                // take away the tile that the menu belongs to.
                return;
            }
        ADD_FAILURE() << "no entry " << title.toStdString();
    }
    bool showsNoItems(QWidget *card)
    {
        for (auto *text : card->findChildren<TextSpanView *>())
            if (text->plainText() == "No items")
                return true;
        return false;
    }
    // Waits for the sheet to show what the tally now resolves to.
    void settleSheet() { waitFor([&] { advance(20); return false; }, 300); }

    // Keeps the tally watched for as long as the fixture lives.
    foundation::ProviderSubscription tallyWatch;
};

// Runs the whole way from camera frames to the sheet and back. Four scans of three codes are
// shown: DRILL-1 twice, then NOPE-1 and SAW-1 once each.
TEST_F(EditScanningTest, ScannedCodesAreCountedAndShownInTheSheetAsFoundOrUnrecognised)
{
    settingsWatch = container().listen(localSettingsNProvider, [](const LocalSettings &) {});
    int closes = 0;
    auto *page = mount(new EditScanningPage([&] { ++closes; }), 420, 820);
    ASSERT_TRUE(camera->isActive());
    showCodes(page->controller(), {"DRILL-1"});
    advance(3000); // past the tally's window for a code held in view
    showCodes(page->controller(), {"DRILL-1"});
    // A different code needs no pause before it; the window applies to the same code staying in
    // view.
    showCodes(page->controller(), {"NOPE-1"});
    showCodes(page->controller(), {"SAW-1"});
    ASSERT_TRUE(waitFor([&] { return container().read(scannedItemsProvider).scannedItems.size() == 3; }));
    EXPECT_EQ(container().read(scannedItemsProvider).scannedItems.value("DRILL-1"), 2);
    advance(400);
    // Both counters show distinct codes, so they read 3 although the tally holds four scans.
    EXPECT_EQ(page->findChild<AnimatedScannedCountChip *>("scannedCount")->count(), 3);
    EXPECT_EQ(page->findChild<AnimatedCountText *>("detailsCount")->count(), 3);
    // The resolution ran while scanning: the found codes are known.
    ASSERT_TRUE(waitFor([&] { return container().read(scannedItemsProvider).knownExistingItemIds.size() == 2; }));
    // "Details: " and the count stand in the button at their measured widths.
    QStringList detailsRuns;
    for (auto *text : page->findChild<CButton *>("details")->leading()->findChildren<TextSpanView *>()) {
        detailsRuns << text->plainText();
        EXPECT_EQ(text->width(), text->sizeHint().width()) << text->plainText().toStdString();
    }
    EXPECT_EQ(detailsRuns, (QStringList{"Details: ", "3"}));
    shoot("scanning-edit");

    tap(page->findChild<QWidget *>("details"));
    advance(openMs);
    // Opening the sheet pauses scanning; closing it below starts scanning again.
    EXPECT_FALSE(page->isScanning());
    ASSERT_TRUE(waitFor([&] { advance(20); return tiles().size() == 2; }));
    EXPECT_EQ(tileTitles(), (QStringList{"Item DRILL-1+count", "Item SAW-1"})); // the count only for shared pieces
    // This is the number of scans from the tally, 2, and not the 4 pieces stored for the drill.
    EXPECT_EQ(tiles().first()->findChild<TextSpanView *>("scanCount")->plainText(), "Scanned 2×");
    auto *modify = tiles().first()->findChild<QWidget *>("modifyCount");
    EXPECT_EQ(modify->width(), modify->sizeHint().width()); // measured with its text
    EXPECT_EQ(unrecognizedCodes(), QStringList{"NOPE-1"});
    shoot("scanned-items-sheet");

    tap(buttonIn("closeScannedItems"));
    advance(openMs);
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_TRUE(page->isScanning());
    // Cancel reports through the callback given to the page, which has to run exactly once.
    tap(page->findChild<QWidget *>("cancel"));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(container().read(scannedItemsProvider).scannedItems.size(), 3); // the tally stays
}

// Narrows one tally step by step: four codes, without SAW-1 three, without NOPE-2 two, without the
// found DRILL-1 just NOPE-1, and at last none. Each step waits for the sheet, because the next one
// looks up its menu in the updated cards.
TEST_F(EditScanningTest, UnselectingOneTheFoundOnesOrAll)
{
    openSheet({{"DRILL-1", 1}, {"SAW-1", 1}, {"NOPE-1", 1}, {"NOPE-2", 1}});
    ASSERT_TRUE(waitFor([&] { advance(20); return tiles().size() == 2; }));

    // A tile's "Unselect" takes its code out of the tally.
    runEntry(tiles().last()->findChild<CContextMenu *>(), "Unselect");
    ASSERT_TRUE(waitFor([&] { advance(20); return tiles().size() == 1; }));
    EXPECT_FALSE(tally().scannedItems.contains("SAW-1"));
    // An unrecognised code's "Unselect" likewise.
    runEntry(unrecognized()->findChildren<IdCard *>().last()->findChild<CContextMenu *>(), "Unselect");
    ASSERT_TRUE(waitFor([&] { advance(20); return unrecognizedCodes() == QStringList{"NOPE-1"}; }));

    // The found card's "Unselect" unselects every found item and keeps the unrecognised codes.
    runEntry(found()->findChild<CContextMenu *>("foundMenu"), "Unselect");
    ASSERT_TRUE(waitFor([&] { advance(20); return tiles().isEmpty(); }));
    // Checks the tally as well as the cards, so a tile that was merely hidden would not pass.
    EXPECT_EQ(tally().scannedItems.keys(), QStringList{"NOPE-1"});
    EXPECT_EQ(unrecognizedCodes(), QStringList{"NOPE-1"});
    // "Group Actions" with no found item does nothing.
    runEntry(found()->findChild<CContextMenu *>("foundMenu"), "Group Actions");
    advance(openMs);
    // The sheet still has its single page, so no group actions page was pushed.
    EXPECT_EQ(pageIds(), QStringList{EditScannedItemsSheetPage::pageId});

    tap(buttonIn("clearAll"));
    ASSERT_TRUE(waitFor([&] { advance(20); return unrecognizedCodes().isEmpty(); }));
    EXPECT_EQ(tally(), ScannedItemsState{});
    // Both cards stay in place when empty and say so, which is why found() and unrecognized() can
    // still be used here.
    EXPECT_TRUE(showsNoItems(found()));
    EXPECT_TRUE(showsNoItems(unrecognized()));
}

TEST_F(EditScanningTest, TheHeaderMenuEmptiesTheTallyAndGroupActionsOpenForTheFoundItems)
{
    openSheet({{"DRILL-1", 1}, {"SAW-1", 1}, {"NOPE-1", 1}});
    ASSERT_TRUE(waitFor([&] { advance(20); return tiles().size() == 2; }));
    runEntry(found()->findChild<CContextMenu *>("foundMenu"), "Group Actions");
    advance(openMs);
    EXPECT_EQ(pageIds().last(), "group_actions_sheet");
    // Back to the first page; until then onTop would look for the header menu on the group actions
    // page.
    sheet()->popPage();
    advance(openMs);

    // The header's "Unselect" clears found and unrecognised codes alike, unlike the entry of the
    // same name in the found card's menu.
    runEntry(onTop<CContextMenu>("scannedItemsMenu"), "Unselect");
    ASSERT_TRUE(waitFor([&] { advance(20); return tiles().isEmpty() && unrecognizedCodes().isEmpty(); }));
    EXPECT_EQ(tally(), ScannedItemsState{});
}

// The scanned number 3 and the stored count 4 differ on purpose, so a mix-up of the two would
// show.
TEST_F(EditScanningTest, ModifyCountWritesTheCountAndUnselectsTheItem)
{
    openSheet({{"DRILL-1", 3}, {"SAW-1", 1}});
    ASSERT_TRUE(waitFor([&] { advance(20); return tiles().size() == 2; }));
    tap(tiles().first()->findChild<QWidget *>("modifyCount"));
    advance(openMs);
    EXPECT_EQ(pageIds().last(), NumberSelectionSheetPage::pageId);
    // The selection starts from the stored count, 4, while the scanned number appears just as a
    // hint.
    EXPECT_EQ(container().read(selectionCountSheetStateProvider(NumberSelectionSheetPage::pageId)).current, 4);
    EXPECT_EQ(onTop<TextSpanView>("countHint")->plainText(), "Scanned 3×");

    container().notifier(selectionCountSheetStateProvider(NumberSelectionSheetPage::pageId)).setCount(7);
    settle();
    SheetConfirmButton *confirm = nullptr;
    // The search covers the whole sheet and not just its top page, so visibility picks out the
    // confirm button in use.
    for (auto *button : sheet()->findChildren<SheetConfirmButton *>())
        if (button->isVisible())
            confirm = button;
    ASSERT_NE(confirm, nullptr);
    // A second tap while the count is written does not write again.
    tap(confirm->button());
    tap(confirm->button());
    ASSERT_TRUE(waitFor([&] { advance(20); return stored("drill", "count") == "7"; }));
    // Once the count is written the number page closes by itself and leaves the first page.
    ASSERT_TRUE(waitFor([&] { advance(20); return pageIds().size() == 1; }));
    EXPECT_FALSE(tally().scannedItems.contains("DRILL-1"));
    int writes = 0;
    // Writing 7 twice would leave the same row in the database, so the log is what tells one write
    // from two. Each comparison adds 1 when it matches and 0 otherwise.
    for (const auto &record : reg.settings.logger->history())
        writes += record.message == "Updated count for Item DRILL-1 to 7, removed from scanned list";
    EXPECT_EQ(writes, 1);
    ASSERT_TRUE(waitFor([&] { advance(20); return tiles().size() == 1; }));
}

TEST_F(EditScanningTest, MoreThanThirtyUnrecognisedCodesShowThirtyAndAllOnTheirPage)
{
    OrderedMap<QString, int> counts;
    // Numbers are padded to two digits, giving NOPE-00 to NOPE-30: 31 distinct keys, one more than
    // the card shows.
    for (int i = 0; i < 31; ++i)
        counts.insert(QStringLiteral("NOPE-%1").arg(i, 2, 10, QChar('0')), 1);
    openSheet(counts);
    ASSERT_TRUE(waitFor([&] { advance(20); return unrecognizedCodes().size() == 30; }));
    auto *showAll = unrecognized()->findChild<CButton *>("showAll");
    ASSERT_NE(showAll, nullptr);
    EXPECT_EQ(showAll->labelText(), "Show all (31)");
    tap(showAll);
    advance(openMs);
    EXPECT_EQ(pageIds().last(), IdCardListSheetPage::pageId);
    auto *list = onTop<LazyColumn>("idCardList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 31);
    // Row 0 is NOPE-00, the first code inserted, and entry 1 of a card's menu is "Unselect", after
    // "Copy ID".
    list->rowAt(0)->findChild<CContextMenu *>()->items()[1].onTap();
    ASSERT_TRUE(waitFor([&] { return !tally().scannedItems.contains("NOPE-00"); }));
}

} // namespace
