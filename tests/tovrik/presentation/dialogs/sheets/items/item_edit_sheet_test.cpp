#include "item_sheets_fixture.h"
#include "tovrik/presentation/app_texts.h"

#include "tovrik/presentation/components/item/edit_item_sheet_body.h"
#include "tovrik/presentation/dialogs/sheets/actions/edit_item_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_edit_sheet_page.h"
#include "tovrik_ui/animation/c_entry_wrapper.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button_with_description.h"
#include "tovrik_ui/components/dialogs/c_dialog.h"
#include "tovrik_ui/components/dialogs/c_dialog_button.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/utils/text_span_view.h"

using namespace itemsheets;

namespace {

class ItemEditSheetTest : public ItemSheetsTest {
protected:
    // Opens the edit sheet of `id` over a window of `width` and waits for its body.
    void open(const QString &id, int width = 420)
    {
        mount(new QWidget, width, 820);
        EditItemSheetAction(&host(), id).show();
        advance(400);
    }
    EditItemSheetBody *body()
    {
        EditItemSheetBody *found = nullptr;
        waitFor([&] { return (found = onTop<EditItemSheetBody>()) != nullptr; });
        return found;
    }
    // Taps the body's control `name` (a quick action or an option row).
    void row(const QString &name)
    {
        EditItemSheetBody *b = body();
        ASSERT_NE(b, nullptr);
        tap(b->findChild<QWidget *>(name));
        advance(350);
    }
    void confirmDelete()
    {
        CDialog *dialog = host().window()->findChild<CDialog *>();
        ASSERT_NE(dialog, nullptr);
        tap(dialog->findChild<CDialogButton *>("delete"));
    }
    // Waits until the stored column reads `value`.
    bool storedBecomes(const QString &id, const QString &column, const std::optional<QString> &value)
    {
        return waitFor([&] { return stored(id, column) == value; });
    }
};

TEST_F(ItemEditSheetTest, ShowsTheItemAndItsAbsence)
{
    open("drill");
    ASSERT_NE(body(), nullptr);
    EXPECT_EQ(pageIds(), QStringList{"items_edit_sheet_page_id"});
    EXPECT_TRUE(logged("Opening edit item sheet for item drill") == 1);
    EXPECT_NE(body()->findChild<QWidget *>("count"), nullptr); // a shared item has a count row
    advance(800);
    shoot("item-edit-sheet");
    setTexts(textsOf(AppLocale::cs));
    advance(100);
    shoot("item-edit-sheet-czech");
    setTexts(textsOf(AppLocale::en));

    // Deleted elsewhere while the sheet is open: the body gives way to "Item not found".
    reg.sql("DELETE FROM items_labels WHERE itemId = 'drill'");
    reg.sql("DELETE FROM items WHERE id = 'drill'");
    ASSERT_TRUE(waitFor([&] { return onTop<QWidget>("itemNotFound") != nullptr; }));
    // (the old body may still be on its way out, so the text is looked up inside the notice)
    EXPECT_EQ(onTop<QWidget>("itemNotFound")->findChild<TextSpanView *>()->plainText(), "Item not found");
    sheet()->dismiss();
    advance(400);
    EXPECT_EQ(logged("Closed edit item sheet for item drill"), 1);

    open("saw"); // an independent item has no count row
    EXPECT_EQ(body()->findChild<QWidget *>("count"), nullptr);
}

// The history row pushes the item's history onto the edit sheet; its back button comes back.
TEST_F(ItemEditSheetTest, TheHistoryRowPushesTheItemHistory)
{
    open("drill");
    row("showItemHistory");
    advance(400);
    EXPECT_EQ(pageIds(), (QStringList{"items_edit_sheet_page_id", "item_changelog_sheet_page"}));
    tap(onTop<QWidget>("sheetBack"));
    advance(400);
    EXPECT_EQ(pageIds(), QStringList{"items_edit_sheet_page_id"});
}

// The body enters with the sheet; after a change of the item the new body shows at once, as the
// detail panel's does.
TEST_F(ItemEditSheetTest, TheBodyEntersOnceNotAfterEveryChange)
{
    const auto entering = [](EditItemSheetBody *b) {
        int playing = 0;
        for (CEntryWrapper *wrapper : b->findChildren<CEntryWrapper *>())
            playing += wrapper->entry() ? 1 : 0;
        return playing;
    };
    open("drill");
    QPointer<EditItemSheetBody> first = body();
    ASSERT_NE(first, nullptr);
    EXPECT_GT(entering(first), 0);
    reg.sql("UPDATE items SET count = 9 WHERE id = 'drill'");
    ASSERT_TRUE(waitFor([&] {
        EditItemSheetBody *now = onTop<EditItemSheetBody>();
        return now && now != first.data();
    }));
    EXPECT_EQ(entering(onTop<EditItemSheetBody>()), 0);
}

TEST_F(ItemEditSheetTest, LabelRowsOfferTheCurrentLabels)
{
    open("drill");
    row("tags");
    ASSERT_EQ(pages->labelRequests.size(), 1);
    EXPECT_EQ(pages->labelRequests[0].sheetName, "edit_item_sheet");
    EXPECT_TRUE(pages->labelRequests[0].multiple);
    EXPECT_FALSE(pages->labelRequests[0].hasNone); // it has a tag: the editing wording
    EXPECT_EQ(pages->labelInitialIds[0], QStringList{"red"});
    pages->confirmLabels({"blue", "red"});
    ASSERT_TRUE(waitFor([&] { return tagIds("drill") == QStringList({"blue", "red"}); }));
    EXPECT_TRUE(waitFor([&] { return pageIds().size() == 1; }));

    // The sheet shows the item the stream re-delivers after the write; a tap before that has no item.
    // (the re-delivery after a change waits on the fake clock, so time moves while waiting)
    ASSERT_TRUE(waitFor([&] {
        advance(100);
        if (EditItemSheetBody *shownBody = onTop<EditItemSheetBody>())
            tap(shownBody->findChild<QWidget *>("type"));
        return pages->labelRequests.size() == 2;
    }));
    EXPECT_EQ(pages->labelRequests[1].type, LabelType::type);
    EXPECT_TRUE(pages->labelRequests[1].hasNone); // no type yet: the adding wording
    EXPECT_FALSE(pages->labelRequests[1].multiple);
    EXPECT_TRUE(pages->labelInitialIds[1].isEmpty());
}

// Confirming the location it has: the item is still written (its change time moves) and the
// success is still played, but nothing differs, so no history entry is added; confirming nothing
// removes the location.
TEST_F(ItemEditSheetTest, AnUnchangedLocationStillWrites)
{
    const auto before = stored("drill", "updatedAt");
    open("drill");
    row("location");
    EXPECT_EQ(pages->labelInitialIds[0], QStringList{"shed"});
    pages->confirmLabels({"shed"});
    ASSERT_TRUE(waitFor([&] { return stored("drill", "updatedAt") != before; }));
    EXPECT_TRUE(waitFor([&] { return vibration->requests.size() == 1; }));
    EXPECT_TRUE(updateEntries("drill").isEmpty());

    row("location");
    pages->confirmLabels({});
    EXPECT_TRUE(storedBecomes("drill", "locationId", std::nullopt));
}

TEST_F(ItemEditSheetTest, DeleteClosesTheSheetAfter100Ms)
{
    open("drill");
    row("delete");
    confirmDelete();
    ASSERT_TRUE(waitFor([&] { return !stored("drill", "name"); }));
    ASSERT_TRUE(waitFor([&] { return vibration->requests.size() == 1; }));
    advance(90);
    EXPECT_EQ(sheets().size(), 1);
    advance(20);
    EXPECT_TRUE(sheets().isEmpty());
}

TEST_F(ItemEditSheetTest, AFailedDeleteKeepsTheSheetOpen)
{
    breakTable("ps_data_local__local_items", "DELETE");
    open("drill");
    row("delete");
    confirmDelete();
    ASSERT_TRUE(waitFor([&] { return !flashBars().isEmpty(); }));
    EXPECT_EQ(logged("Failed to delete item Drill"), 1);
    advance(300);
    EXPECT_EQ(sheets().size(), 1);
    EXPECT_TRUE(stored("drill", "name"));
}

} // namespace
