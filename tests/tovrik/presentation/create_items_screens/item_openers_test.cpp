#include "create_items_fixture.h"

#include "tovrik/presentation/components/item/edit_item_sheet_body.h"
#include "tovrik/presentation/dialogs/sheets/actions/edit_item_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/dialogs/sheets/openers/sheet_item_sheet_openers.h"
#include "tovrik_ui/components/core/c_selectable_surface.h"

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
    // Picks the way `option` (0 unique, 1 shared) on the piece-marking page on top and confirms it.
    void chooseMarking(const char *option)
    {
        tap(onTop<CSelectableSurface>(option));
        onTop<SheetConfirmButton>()->button()->tap();
        settle();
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

// The instances row pushes the piece-marking page onto the edit sheet; the way chosen is written
// and the sheet goes back to the item, after a failed write too (with the error bar).
TEST_F(ItemOpenersTest, TheInstancesRowWritesTheChoiceAndGoesBackEvenOnFailure)
{
    editAt(1100, "saw");
    row("instances");
    EXPECT_EQ(pageIds(), (QStringList{"items_edit_sheet_page_id", "generic_option_selection_page"}));
    chooseMarking("option1");
    ASSERT_TRUE(waitFor([&] { return stored("saw", "instancesType") == QStringLiteral("shared"); }));
    ASSERT_TRUE(waitFor([&] { return pageIds() == QStringList{"items_edit_sheet_page_id"}; }));
    EXPECT_EQ(audio->played.size(), 1);
    EXPECT_TRUE(bars().isEmpty());

    breakTable("ps_data_local__local_items", "UPDATE");
    advance(600);
    row("instances");
    chooseMarking("option0");
    ASSERT_TRUE(waitFor([&] { return !bars().isEmpty(); }));
    EXPECT_FALSE(bars().last().content.isEmpty());
    ASSERT_TRUE(waitFor([&] { return pageIds() == QStringList{"items_edit_sheet_page_id"}; }));
    EXPECT_EQ(stored("saw", "instancesType"), QStringLiteral("shared"));
}

// The detail panel's instances opener hands the way chosen in a sheet of its own to its caller,
// and nothing when that sheet is closed without a choice.
TEST_F(ItemOpenersTest, TheDetailPanelsInstancesOpenerAnswersTheChosenWay)
{
    window(1100);
    QList<ItemInstancesType> chosen;
    const auto record = [&chosen](ItemInstancesType type) {
        chosen << type;
        return QtFuture::makeReadyFuture(true);
    };
    SheetItemSheetOpeners().selectInstancesType(router->navigator(), {.current = ItemInstancesType::shared, .contextName = {}}, record);
    advance(400);
    chooseMarking("option0");
    ASSERT_TRUE(waitFor([&] { return chosen.size() == 1; }));
    EXPECT_EQ(chosen.first(), ItemInstancesType::independent);
    advance(400);
    EXPECT_EQ(sheet(), nullptr);

    SheetItemSheetOpeners().selectInstancesType(router->navigator(), {.current = ItemInstancesType::shared, .contextName = {}}, record);
    advance(400);
    sheet()->dismiss();
    advance(400);
    EXPECT_EQ(chosen.size(), 1);
}

// On its own, the date opener starts an item without a date at the app clock's now (the fixture's
// clock, not the machine's); a dated item keeps its date.
TEST_F(ItemOpenersTest, TheDetailPanelsDateOpenerStartsAtTheClocksNow)
{
    window(1100);
    const auto ignore = [](const std::optional<foundation::DateTime> &) { return QtFuture::makeReadyFuture(true); };
    const foundation::DateTime dated = foundation::DateTime::fromLocalParts(2027, 2, 3, 8, 0);
    for (const std::optional<foundation::DateTime> &initial : {std::optional<foundation::DateTime>(), std::optional(dated)}) {
        pages->dateInitial.reset();
        const foundation::DateTime now = clock->now();
        SheetItemSheetOpeners().selectDate(router->navigator(), {.initial = initial, .contextName = {}}, ignore);
        advance(400);
        EXPECT_EQ(pages->dateInitial, initial.value_or(now));
        sheet()->dismiss();
        advance(400);
    }
}

} // namespace
