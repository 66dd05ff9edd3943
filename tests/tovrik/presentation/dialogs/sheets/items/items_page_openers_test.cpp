/*
 * Checks which sheet a card on the items page opens, with the real list mounted and the dashboard
 * switched off before SetUp collects the overrides. The fake clock tells the two gestures apart:
 * it stands still during the tap and passes the long-press limit before the second release.
 */
#include "item_sheets_fixture.h"

#include "tovrik/presentation/components/item/edit_item_sheet_body.h"
#include "tovrik/presentation/components/item/item_card.h"
#include "tovrik/presentation/pages/items/item_cards_view.h"
#include "tovrik/presentation/pages/items/items_body_content.h"
#include "tovrik/presentation/providers/items_filter_providers.h"
#include "tovrik_ui/components/select/c_sliver_bottom_sheet_select.h"

using namespace itemsheets;

namespace {

class ItemsPageOpenersTest : public ItemSheetsTest {
protected:
    // The default filter shows the dashboard; these cases need the cards.
    ItemsPageOpenersTest() { extraOverrides.push_back(showDashboardProvider.overrideWithValue(false)); }

    ItemCardsView *list()
    {
        auto *content = mount(new ItemListContent, 420, 820);
        ItemCardsView *cards = content->cardsView();
        // Indexes start at 0, so a card at 1 means that both seeded items are shown.
        EXPECT_TRUE(waitFor([&] { return cards->cardAt(1) != nullptr; }));
        advance(600);
        return cards;
    }
};

// A tap on a card opens that item's edit sheet; a long press the items editing flow with the
// item chosen.
TEST_F(ItemsPageOpenersTest, TapEditsTheItemAndLongPressOpensTheEditingFlow)
{
    ItemCardsView *cards = list();
    // Read from the card, so the test does not rely on the sort order.
    const QString tapped = cards->cardAt(1)->item().item.id;
    QTest::mouseClick(cards->cardAt(1), Qt::LeftButton);
    advance(400);
    EXPECT_EQ(logged("Opening edit item sheet for item " + tapped), 1);
    ASSERT_TRUE(waitFor([&] { return onTop<EditItemSheetBody>() != nullptr; }));
    sheet()->dismiss();
    advance(400);

    const QString pressed = cards->cardAt(0)->item().item.id;
    QTest::mousePress(cards->cardAt(0), Qt::LeftButton);
    advance(ItemCard::longPressMs + 50);
    QTest::mouseRelease(cards->cardAt(0), Qt::LeftButton);
    advance(400);
    EXPECT_EQ(logged("Opening items edit sheet"), 1);
    EXPECT_EQ(pageIds(), QStringList{"items_selection_sheet_page"});
    // The prefix stops after the 1, leaving the rest of the line open.
    EXPECT_TRUE(waitFor([&] { return logged("Opened item selection sheet (multiSelect: true, initial: 1") == 1; }));
}

} // namespace
