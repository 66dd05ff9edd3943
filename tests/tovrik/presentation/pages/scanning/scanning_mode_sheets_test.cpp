/*
 * Tests the way from the navigation options sheet into scanning. The scanning entry offers modes,
 * where a tap marks one and the confirm button acts on it. Scanning items opens its page at once,
 * while verifying either continues a stored round or first asks how to pick items, by filter or by
 * hand. The tests follow this through the router's stack and the round kept in the settings, and
 * they start the router on the items page before any sheet opens.
 */
#include "scanning_screen_fixture.h"

#include "tovrik/presentation/dialogs/sheets/actions/show_extra_navigation_options_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/items_filter_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/items_selection_sheet_page.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/core/c_selectable_surface.h"
#include "tovrik_ui/components/tiles/c_icon_tile.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/modal_sheet/lazy_column.h"

using namespace scanningscreens;

namespace {

// Fake time given to each page change in a sheet, so its animation is over before the test looks
// at the page.
constexpr int pageMs = 600;

// The navigation options sheet over the items page, and its scanning entry.
class ScanningModeSheetsTest : public ScanningScreenTest {
protected:
    // The items exist before the router starts, so the items page already has them. By update
    // time, newest first, they run C-1, B-1, A-1, the order expected of a round below.
    void SetUp() override
    {
        ScanningScreenTest::SetUp();
        addItem("a", "A-1", "2026-01-01T00:00:00.000Z");
        addItem("b", "B-1", "2026-01-02T00:00:00.000Z");
        addItem("c", "C-1", "2026-01-03T00:00:00.000Z");
        startRouter();
    }
    // Opens the options over the current page and taps the "Scanning" entry. If no tile has that
    // title, tap fails on the null pointer.
    void openScanningModes()
    {
        ShowExtraNavigationOptionsSheetAction(router->currentPage()).show();
        advance(pageMs);
        COptionTile *entry = nullptr;
        for (COptionTile *tile : sheet()->findChildren<COptionTile *>())
            if (tile->title() == "Scanning")
                entry = tile;
        tap(entry);
        advance(pageMs);
    }
    CSelectableSurface *option(int index) { return onTop<CSelectableSurface>(QStringLiteral("option%1").arg(index)); }
    // Reads option0, option1 and so on until a name is missing, and marks the selected one with
    // "*". The names therefore have to run without a gap.
    QStringList optionTitles()
    {
        QStringList titles;
        for (int i = 0; option(i); ++i)
            titles << option(i)->findChild<COptionTile *>()->title() + (option(i)->isSelected() ? "*" : "");
        return titles;
    }
    // Confirms the marked option on the page on top.
    void choose()
    {
        tap(onTop<SheetConfirmButton>()->button());
        advance(pageMs);
    }
};

TEST_F(ScanningModeSheetsTest, ScanOpensTheScanningPageAboveTheItemsPage)
{
    openScanningModes();
    EXPECT_EQ(optionTitles(), (QStringList{"Scan items*", "Verify items"}));
    shoot("scanning-mode-sheet");

    // A tap only marks a mode.
    tap(option(1));
    EXPECT_EQ(optionTitles(), (QStringList{"Scan items", "Verify items*"}));
    // Marking a mode has not navigated yet: the items page is still alone on the stack.
    EXPECT_EQ(router->stackNames(), QStringList{"ItemsRoute"});
    tap(option(0));
    choose();
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(router->stackNames(), (QStringList{"ItemsRoute", "EditScanningRoute"}));
}

TEST_F(ScanningModeSheetsTest, AStoredRoundOpensTheVerifyPageDirectly)
{
    reg.settings.service->updateSettings(reg.settings.current().copyWith(
        {.verificationState = std::optional<VerificationState>(VerificationState{.allItemIdsToVerify = {"A-1"}})}));
    // The mode sheet decides by the active session, so the stored round must have reached the
    // provider before it opens.
    ASSERT_TRUE(waitFor([&] { return container().read(verificationStateProvider).hasActiveSession(); }));
    openScanningModes();
    tap(option(1));
    choose();
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(router->stackNames(), (QStringList{"ItemsRoute", "VerifyScanningRoute"}));
    EXPECT_EQ(storedRound()->allItemIdsToVerify, QStringList{"A-1"}); // continued, not replaced
}

TEST_F(ScanningModeSheetsTest, AFilterOfThreeItemsStartsARound)
{
    openScanningModes();
    tap(option(1));
    choose();
    EXPECT_EQ(optionTitles(), (QStringList{"By locations, types and tags*", "Manual item selection"}));
    shoot("verification-mode-sheet");

    choose();
    EXPECT_EQ(pageIds().last(), ItemsFilterSelectionSheetPage::pageId);
    // The fake clock is not advanced between this reading and the start of the round, so the two
    // times can be compared for equality.
    const foundation::DateTime applied = clock->now();
    tap(buttonIn("applyFilter"));
    ASSERT_TRUE(waitFor([&] { return router->stackNames().size() == 2; }));
    advance(pageMs);
    EXPECT_EQ(router->stackNames(), (QStringList{"ItemsRoute", "VerifyScanningRoute"}));
    EXPECT_EQ(sheet(), nullptr);
    const VerificationState round = *storedRound();
    EXPECT_EQ(round.allItemIdsToVerify, (QStringList{"C-1", "B-1", "A-1"}));
    // The filter was applied untouched, so the round stores a default one and takes in all three
    // items.
    EXPECT_EQ(round.itemsFilter, ItemsFilter{});
    EXPECT_EQ(round.startDatetime, applied);
}

TEST_F(ScanningModeSheetsTest, AnEmptyManualSelectionStartsNothingAndGoesBack)
{
    openScanningModes();
    tap(option(1));
    choose();
    tap(option(1));
    choose();
    EXPECT_EQ(pageIds().last(), ItemsSelectionSheetPage::pageId);
    ASSERT_TRUE(waitFor([&] { return !onTop<LazyColumn>() || onTop<LazyColumn>()->count() == 3; }));

    tap(buttonIn("choose"));
    advance(pageMs);
    // Confirming with nothing chosen returns to the mode page with the manual option still marked,
    // so choose() below can go straight on.
    EXPECT_EQ(optionTitles(), (QStringList{"By locations, types and tags", "Manual item selection*"}));
    EXPECT_FALSE(storedRound().has_value() && storedRound()->startDatetime.has_value());
    EXPECT_EQ(router->stackNames(), QStringList{"ItemsRoute"});

    // Two items chosen start a round of those two.
    choose();
    // Rows are tapped by index next, and just built rows can be tapped, so this waits for all
    // three and not merely for the list.
    ASSERT_TRUE(waitFor([&] { advance(50); return onTop<LazyColumn>() && onTop<LazyColumn>()->builtIndexes().size() == 3; }));
    // Rows 0 and 2 are C-1 and A-1; leaving out the middle one shows that the round follows the
    // choice.
    for (int i : {0, 2})
        tap(onTop<LazyColumn>()->rowAt(i));
    tap(buttonIn("choose"));
    ASSERT_TRUE(waitFor([&] { return router->stackNames().size() == 2; }));
    EXPECT_EQ(router->stackNames(), (QStringList{"ItemsRoute", "VerifyScanningRoute"}));
    EXPECT_EQ(storedRound()->allItemIdsToVerify, (QStringList{"C-1", "A-1"}));
}

} // namespace
