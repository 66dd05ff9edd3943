#include "create_items_fixture.h"

#include "tovrik/presentation/components/item/edit_item_sheet_body.h"
#include "tovrik/presentation/dialogs/sheets/actions/edit_item_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/actions/sheet_item_sheet_openers.h"

using namespace createitems;

namespace {

class ItemOpenersTest : public CreateItemsTest {
protected:
    void editAt(int width, const QString &id)
    {
        window(width);
        EditItemSheetAction(router->navigator(), id).show();
        advance(400);
        ASSERT_TRUE(waitFor([&] { return onTop<EditItemSheetBody>() != nullptr; }));
    }
    void row(const QString &name)
    {
        tap(onTop<EditItemSheetBody>()->findChild<QWidget *>(name));
        advance(400);
    }
    // The form filled from the drill: its name, tag and source, the piece count left alone.
    void expectFilledFromDrill()
    {
        ASSERT_TRUE(waitFor([&] { return state().duplicateItemId == QStringLiteral("drill"); }));
        EXPECT_EQ(state().itemDraft.name, "Drill");
        EXPECT_EQ(state().tagIds, QStringList{"red"});
        EXPECT_EQ(state().itemInstancesType, ItemInstancesType::shared);
        EXPECT_EQ(state().count, 1);
    }
};

// Duplicate in the edit sheet fills the form from the item, then pushes the form onto the sheet
// on wide windows (closing it returns to the item) or closes the sheet for the screen.
TEST_F(ItemOpenersTest, DuplicateInTheEditSheetFillsTheFormAndOpensItByWidth)
{
    creation().updateItemName("Something else");
    editAt(1100, "drill");
    row("duplicate");
    expectFilledFromDrill();
    advance(400);
    EXPECT_EQ(pageIds(), (QStringList{"items_edit_sheet_page_id", "create_items_full_sheet_page"}));
    tap(onTop<QWidget>("sheetClose"));
    advance(400);
    EXPECT_EQ(pageIds(), QStringList{"items_edit_sheet_page_id"});
    sheet()->dismiss();
    advance(400);

    editAt(420, "drill");
    row("duplicate");
    ASSERT_TRUE(waitFor([&] { return router->stackNames().contains("CreateItemsRoute"); }));
    EXPECT_EQ(sheet(), nullptr);
    expectFilledFromDrill();
}

// The detail panel's duplicate opens the filled form in a sheet of its own.
TEST_F(ItemOpenersTest, TheDetailPanelsDuplicateOpensTheFilledFormInASheet)
{
    window(1500);
    SheetItemSheetOpeners().duplicateItem(router->navigator(), "drill");
    expectFilledFromDrill();
    advance(400);
    EXPECT_EQ(pageIds(), QStringList{"create_items_full_sheet_page"});
}

} // namespace
