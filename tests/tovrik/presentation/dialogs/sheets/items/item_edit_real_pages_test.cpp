#include "item_sheets_fixture.h"

#include "tovrik/presentation/components/item/edit_item_sheet_body.h"
#include "tovrik/presentation/dialogs/sheets/actions/edit_item_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/actions/sheet_item_sheet_openers.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_cancel_conform_button_row.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_selection_choose_sab.h"
#include "tovrik_ui/components/tiles/c_icon_tile.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/inputs/c_labeled_text_input.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/components/slider/c_count_picker.h"

#include <QLineEdit>
#include <QPromise>

using namespace itemsheets;

namespace {

// The edit sheet over the application's own value pages.
class ItemEditRealPagesTest : public ItemSheetsTest {
protected:
    ItemEditRealPagesTest() { fakePages = false; }

    void row(const QString &name)
    {
        EditItemSheetBody *body = nullptr;
        ASSERT_TRUE(waitFor([&] { return (body = onTop<EditItemSheetBody>()) != nullptr; }));
        tap(body->findChild<QWidget *>(name));
        advance(400);
    }
};

TEST_F(ItemEditRealPagesTest, TheCountPageWritesAndReturns)
{
    mount(new QWidget, 420, 820);
    EditItemSheetAction(&host(), "drill").show();
    advance(400);
    row("count");
    EXPECT_EQ(pageIds(), QStringList({"items_edit_sheet_page_id", "number_selection_sheet"}));
    auto *picker = onTop<CCountPicker>("countPicker");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->value(), 3);
    tap(picker->minusButton());
    tap(picker->minusButton());
    tap(onTop<SheetConfirmButton>()->button());
    ASSERT_TRUE(waitFor([&] { return stored("drill", "count") == "1"; }));
    EXPECT_TRUE(waitFor([&] { return pageIds() == QStringList{"items_edit_sheet_page_id"}; }));
}

TEST_F(ItemEditRealPagesTest, RenameOffersTheStoredNameAndWritesItTrimmed)
{
    mount(new QWidget, 420, 820);
    EditItemSheetAction(&host(), "drill").show();
    advance(400);
    row("rename");
    auto *field = onTop<CLabeledTextInput>("textField");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->input()->text(), "Drill");
    field->input()->lineEdit()->selectAll();
    QTest::keyClicks(field->input()->lineEdit(), " Impact drill ");
    settle();
    tap(onTop<SheetCancelConformButtonRow>("textSheetActions")->confirmButton()->button());
    ASSERT_TRUE(waitFor([&] { return stored("drill", "name") == "Impact drill"; }));
    EXPECT_TRUE(waitFor([&] { return pageIds() == QStringList{"items_edit_sheet_page_id"}; }));
}

// The location row over the labels selection: the current location chosen at first; choosing
// another writes it and returns to the edit page.
TEST_F(ItemEditRealPagesTest, TheLocationRowUsesTheLabelsSelection)
{
    mount(new QWidget, 420, 820);
    EditItemSheetAction(&host(), "drill").show();
    advance(400);
    row("location");
    EXPECT_EQ(pageIds(), QStringList({"items_edit_sheet_page_id", "labels_selection_sheet_page"}));
    CIconTile *garage = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (CIconTile *tile : sheet()->currentPageView()->findChildren<CIconTile *>())
            if (tile->title() == "Garage")
                garage = tile;
        return garage != nullptr;
    }));
    advance(600);
    tap(garage);
    tap(sheet()->findChild<SheetSelectionChooseSab *>()->findChild<CButton *>());
    ASSERT_TRUE(waitFor([&] { return stored("drill", "locationId") == "garage"; }));
    EXPECT_TRUE(waitFor([&] { return pageIds() == QStringList{"items_edit_sheet_page_id"}; }));
}

// The detail panel's count opener: a sheet of its own that hands the confirmed count over once,
// however often Confirm is tapped while the caller works, stays while the caller answers that it
// may not leave, and closes once it may; closed without confirming, it hands nothing over.
TEST_F(ItemEditRealPagesTest, TheDetailPanelsCountOpenerAnswers)
{
    mount(new QWidget, 1200, 820);
    SheetItemSheetOpeners openers;
    const CountRequest request{.title = localised(&Translations::count), .current = 4, .minimum = 0, .showDelta = true, .contextName = {}, .contextPrefix = {}};
    QList<qint64> confirmed;
    std::shared_ptr<QPromise<bool>> working;
    openers.selectCount(&host(), request, [&](qint64 count) {
        confirmed << count;
        working = std::make_shared<QPromise<bool>>();
        working->start();
        return working->future();
    });
    advance(400);
    tap(onTop<CCountPicker>("countPicker")->plusButton());
    tap(onTop<SheetConfirmButton>()->button());
    tap(onTop<SheetConfirmButton>()->button()); // while the first one works
    EXPECT_EQ(confirmed, QList<qint64>{5});
    working->addResult(false); // refused: the sheet stays for another try
    working->finish();
    advance(400);
    ASSERT_EQ(sheets().size(), 1);
    tap(onTop<SheetConfirmButton>()->button());
    EXPECT_EQ(confirmed, (QList<qint64>{5, 5}));
    working->addResult(true);
    working->finish();
    if (SheetConfirmButton *closing = onTop<SheetConfirmButton>())
        tap(closing->button()); // while it closes
    advance(400);
    EXPECT_EQ(confirmed.size(), 2);
    EXPECT_TRUE(sheets().isEmpty());

    openers.selectCount(&host(), request, [&](qint64 count) {
        confirmed << count;
        return QtFuture::makeReadyFuture(true);
    });
    advance(400);
    sheet()->dismiss();
    advance(400);
    EXPECT_EQ(confirmed.size(), 2);
}

} // namespace
