// The item actions as both of their hosts run them: the edit sheet (value pages pushed onto it)
// and the desktop detail panel (value pages in sheets of their own). The same table runs against
// each; only where a host leaves its value page differs.

#include "item_sheets_fixture.h"

#include "tovrik/presentation/components/item/edit_item_sheet_body.h"
#include "tovrik/presentation/dialogs/sheets/actions/edit_item_sheet_action.h"
#include "tovrik/presentation/pages/items/detail_panel/desktop_item_detail_panel.h"
#include "tovrik/presentation/providers/selected_item.h"
#include "tovrik_ui/components/dialogs/c_dialog.h"
#include "tovrik_ui/components/dialogs/c_dialog_button.h"

using namespace itemsheets;

namespace {

enum class ItemHost { editSheet, detailPanel };

std::string hostName(const testing::TestParamInfo<ItemHost> &info)
{
    return info.param == ItemHost::editSheet ? "EditSheet" : "DetailPanel";
}

class ItemActionsHostsTest : public ItemSheetsTest, public testing::WithParamInterface<ItemHost> {
protected:
    bool onSheet() const { return GetParam() == ItemHost::editSheet; }

    // Shows the item `id` in the host under test.
    void show(const QString &id)
    {
        if (onSheet()) {
            mount(new QWidget, 420, 820);
            EditItemSheetAction(&host(), id).show();
        } else {
            mount(new DesktopItemDetailPanel, DesktopItemDetailPanel::panelWidth, 820);
            if (container().read(selectedItemProvider) != id)
                container().notifier(selectedItemProvider).toggle(id);
        }
        advance(400);
    }
    // The item body the host shows (the edit sheet's page, or the panel's details).
    EditItemSheetBody *body()
    {
        EditItemSheetBody *found = nullptr;
        waitFor([&] {
            found = onSheet() ? onTop<EditItemSheetBody>() : host().findChild<EditItemSheetBody *>("detailPanelItemBody");
            return found != nullptr;
        });
        return found;
    }
    void control(const QString &name)
    {
        EditItemSheetBody *b = body();
        ASSERT_NE(b, nullptr);
        tap(b->findChild<QWidget *>(name));
        advance(400);
    }
    // Whether a value page is open above the item.
    bool valuePageOpen() { return onSheet() ? pageIds().size() == 2 : sheets().size() == 1; }
    // Whether the host shows the item alone again.
    bool atRest() { return onSheet() ? pageIds() == QStringList{"items_edit_sheet_page_id"} : sheets().isEmpty(); }
    void leave()
    {
        if (onSheet() && sheet())
            sheet()->dismiss();
        advance(400);
    }
};

// Each control writes the item once through updateItem, from the item as stored with only its own
// field changed (the history entry of the write names that one field), and the host leaves its
// value page.
TEST_P(ItemActionsHostsTest, EachControlWritesItsOneField)
{
    struct Case {
        const char *control;
        const char *field;
        std::function<void(FakeValuePages &)> confirm;
        const char *column;
        std::optional<QString> expected;
    };
    const QList<Case> cases{
        {"location", "locationId", [](FakeValuePages &p) { p.confirmLabels({"garage"}); }, "locationId", "garage"},
        {"type", "typeId", [](FakeValuePages &p) { p.confirmLabels({"tools", "other"}); }, "typeId", "tools"},
        {"expirationDate", "expirationDate",
         [](FakeValuePages &p) { p.confirmDate(foundation::DateTime::parseIso(u"2027-05-01T10:00:00.000Z").right()); }, "expirationDate",
         "2027-05-01T10:00:00.000Z"},
        {"count", "count", [](FakeValuePages &p) { p.confirmCount(7); }, "count", "7"},
        {"rename", "name", [](FakeValuePages &p) { p.confirmText("  Hammer drill "); }, "name", "Hammer drill"},
        {"changeDescription", "description", [](FakeValuePages &p) { p.confirmText("Blue case"); }, "description", "Blue case"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        const QString id = QStringLiteral("item%1").arg(++n);
        addItem(id, "Item " + QString::number(n), 2, "shared", "shed", t0);
        show(id);
        control(c.control);
        ASSERT_TRUE(valuePageOpen());
        c.confirm(*pages);
        ASSERT_TRUE(waitFor([&] { return stored(id, c.column) == c.expected; })) << stored(id, c.column).value_or("null").toStdString();
        ASSERT_TRUE(waitFor([&] { return updateEntries(id).size() == 1; }));
        EXPECT_EQ(updateEntries(id).first(), QStringList{c.field});
        EXPECT_TRUE(waitFor([&] {
            advance(50);
            return atRest();
        }));
        leave();
    }
}

// A new name follows the rules of item names: trimmed, at least 3 and at most 100 characters; a
// refused name shows why and keeps the text page for another try; an empty one does nothing.
TEST_P(ItemActionsHostsTest, RenameFollowsTheNameRules)
{
    addItem("ab", "Ab", 1, "independent", "", t0); // a stored short name is read as it is
    show("ab");
    control("rename");
    EXPECT_EQ(pages->textInitial, "Ab");
    pages->confirmText("  xy  ");
    ASSERT_TRUE(waitFor([&] { return !flashBars().isEmpty(); }));
    EXPECT_TRUE(flashBars().first().contains("3")) << flashBars().first().toStdString();
    pages->confirmText(QString(101, QChar('n')));
    pages->confirmText(QString());
    advance(300);
    EXPECT_EQ(stored("ab", "name"), "Ab");
    EXPECT_TRUE(valuePageOpen());

    pages->confirmText("  Padded  ");
    // The write follows the page's close on the animation clock: move it on while waiting.
    ASSERT_TRUE(waitFor([&] {
        advance(50);
        return stored("ab", "name") == "Padded";
    }));
    EXPECT_TRUE(waitFor([&] {
        advance(50);
        return atRest();
    }));
}

// A rename confirmed before the count has been written: both hold, the second change starting
// from the item as the first left it.
TEST_P(ItemActionsHostsTest, TwoQuickEditsBothHold)
{
    show("drill");
    control("rename");
    const auto rename = pages->confirmText;
    if (onSheet()) {
        sheet()->popPage();
        advance(350);
    }
    control("count");
    const auto count = pages->confirmCount;
    rename("Cordless drill");
    count(9); // no event runs between the two confirms
    ASSERT_TRUE(waitFor([&] { return stored("drill", "count") == "9" && stored("drill", "name") == "Cordless drill"; }));
    advance(100);
    EXPECT_EQ(stored("drill", "name"), "Cordless drill");
}

// A refused write: the error's title shows, the log has the action's failure text, nothing is
// confirmed, and the value page stays.
TEST_P(ItemActionsHostsTest, AFailedWriteShowsTheTitleAndKeepsItsPage)
{
    breakTable("ps_data_local__local_items", "UPDATE");
    breakTable("ps_data_local__local_items", "INSERT");
    show("drill");
    control("count");
    EXPECT_EQ(pages->countCurrent, 3);
    pages->confirmCount(5);
    ASSERT_TRUE(waitFor([&] { return !flashBars().isEmpty(); }));
    EXPECT_EQ(flashBars(), QStringList{"Database Error"});
    EXPECT_EQ(logged("Failed to update item count"), 1);
    advance(400);
    EXPECT_TRUE(valuePageOpen());
    EXPECT_EQ(stored("drill", "count"), "3");
    EXPECT_TRUE(vibration->requests.isEmpty());
}

// Delete asks first; a double tap on the dialog's Delete deletes once, and the host leaves the
// item (the sheet closes, the panel shows its empty state).
TEST_P(ItemActionsHostsTest, DeleteDeletesOnceAndTheHostLeavesTheItem)
{
    show("drill");
    control("delete");
    CDialog *dialog = host().window()->findChild<CDialog *>();
    ASSERT_NE(dialog, nullptr);
    auto *confirm = dialog->findChild<CDialogButton *>("delete");
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm, Qt::LeftButton, {}, confirm->rect().center());
    QTest::mouseClick(confirm, Qt::LeftButton, {}, confirm->rect().center());
    ASSERT_TRUE(waitFor([&] { return !stored("drill", "name"); }));
    ASSERT_TRUE(waitFor([&] { return vibration->requests.size() == 1; }));
    advance(400);
    EXPECT_EQ(vibration->requests.size(), 1); // one deletion confirmed
    if (onSheet())
        EXPECT_TRUE(sheets().isEmpty());
    else
        EXPECT_EQ(container().read(selectedItemProvider), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(BothHosts, ItemActionsHostsTest, testing::Values(ItemHost::editSheet, ItemHost::detailPanel), hostName);

} // namespace
