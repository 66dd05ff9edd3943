/*
 * Runs the group actions page over several items, from a tapped action through a stubbed value
 * page or the delete dialog to the rows, log lines, flash bars and vibrations that follow. A small
 * sheet action hosts the page alone and counts its finish callback in the fixture, and the cases
 * poll that counter because writes complete asynchronously. Items must be seeded before the sheet
 * opens, and a table must be broken before the write that is meant to fail. Value pages are
 * answered by calling the confirm callback they left behind.
 */
#include "item_sheets_fixture.h"

#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_group_actions_sheet_page.h"
#include "tovrik_ui/components/dialogs/c_dialog.h"
#include "tovrik_ui/components/dialogs/c_dialog_button.h"
#include "tovrik_ui/utils/text_span_view.h"

using namespace itemsheets;

namespace {

// The group page of `ids` as a sheet of its own; `finished` counts its onFinished.
class GroupSheetAction : public SheetAction {
public:
    // The counter is borrowed: the page's callback writes through the pointer later, so it has to
    // outlive the sheet.
    GroupSheetAction(QWidget *context, QStringList ids, int *finished) : SheetAction(context), m_ids(std::move(ids)), m_finished(finished) {}

protected:
    std::optional<QString> openingLine() const override { return std::nullopt; }
    std::optional<QString> closingLine() const override { return std::nullopt; }
    PagedSheetPage firstPage(const SheetOpening &opening) const override
    {
        // Copied to a local so that the callback holds the bare pointer and not this action, which
        // open() creates as a temporary that is gone once show() returns.
        int *finished = m_finished;
        return ItemGroupActionsSheetPage(opening.colorScheme, false, opening.close, m_ids, [finished] { ++*finished; }).build(opening.container);
    }

private:
    QStringList m_ids;
    int *m_finished;
};

class ItemGroupActionsTest : public ItemSheetsTest {
protected:
    // A timeout in here marks the test as failed but leaves only this helper; the calling test
    // carries on with its next line.
    void open(const QStringList &ids, int width = 420)
    {
        mount(new QWidget, width, 760);
        GroupSheetAction(&host(), ids, &finished).show();
        advance(400);
        ASSERT_TRUE(waitFor([&] { return onTop<QWidget>("groupQuickActions") != nullptr; }));
        advance(600);
    }
    // Adds `n` items "Box 1" … "Box n" (ids box1 …), newest last.
    QStringList boxes(int n)
    {
        QStringList ids;
        for (int i = 1; i <= n; ++i) {
            ids << QStringLiteral("box%1").arg(i);
            addItem(ids.last(), QStringLiteral("Box %1").arg(i), 1, "independent", "", t0);
        }
        return ids;
    }
    void button(const QString &name)
    {
        tap(onTop<QWidget>(name));
        advance(350);
    }
    // The list is empty when no dialog is open, so a search in it fails as an ordinary
    // expectation.
    QStringList dialogTexts()
    {
        QStringList texts;
        if (CDialog *dialog = host().window()->findChild<CDialog *>())
            for (TextSpanView *view : dialog->findChildren<TextSpanView *>())
                texts << view->plainText();
        return texts;
    }
    void confirmDelete()
    {
        CDialog *dialog = host().window()->findChild<CDialog *>();
        ASSERT_NE(dialog, nullptr);
        tap(dialog->findChild<CDialogButton *>("delete"));
    }

    // Counts across every sheet a test opens, since open() does not reset it: a second operation
    // in the same test waits for 2.
    int finished = 0;
};

TEST_F(ItemGroupActionsTest, NamesTheItemsAndOffersTheActions)
{
    const QStringList ids = boxes(6);
    open(ids);
    // Only the start of the header is compared, so the test does not depend on how the six names
    // are shown.
    ASSERT_TRUE(waitFor([&] {
        const auto header = sheet()->currentPageView()->findChildren<TextSpanView *>();
        return std::any_of(header.begin(), header.end(), [](TextSpanView *v) { return v->plainText().startsWith("Actions for"); });
    }));
    for (const char *name : {"location", "type", "tags", "delete", "printItems"})
        EXPECT_NE(onTop<QWidget>(name), nullptr) << name;
    shoot("item-group-actions");
    setTexts(textsOf(AppLocale::cs));
    advance(100);
    shoot("item-group-actions-czech");
}

// Two items of which one has the location already: one bulk call writes both, and only the
// other one gets a history entry; then the page is on top again and the caller's step runs.
TEST_F(ItemGroupActionsTest, ALocationForAllIsOneBulkCall)
{
    // The drill is seeded in the shed and the saw without a location, so choosing the shed changes
    // the saw alone.
    open({"drill", "saw"});
    button("location");
    ASSERT_EQ(pages->labelRequests.size(), 1);
    EXPECT_EQ(pages->labelRequests[0].sheetName, "group_actions_sheet");
    EXPECT_FALSE(pages->labelRequests[0].multiple);
    EXPECT_TRUE(pages->labelInitialIds[0].isEmpty()); // nothing preselected
    EXPECT_EQ(pages->labelContextNames[0], QStringList({"Drill", "Saw"}));
    pages->confirmLabels({"shed"});
    ASSERT_TRUE(waitFor([&] { return finished == 1; }));
    // One line naming two items shows a single bulk call; a call per item would not log this text
    // once.
    EXPECT_EQ(logged("BulkUpdateItems: 2 items"), 1);
    EXPECT_EQ(stored("saw", "locationId"), "shed");
    EXPECT_EQ(pageIds(), QStringList{"group_actions_sheet"});
    // The history is waited for separately from the callback. Checking the drill after the saw's
    // entry has arrived keeps its empty list from being merely a read that came too early.
    ASSERT_TRUE(waitFor([&] { return updateEntries("saw").size() == 1; }));
    EXPECT_TRUE(updateEntries("drill").isEmpty());
    EXPECT_EQ(vibration->requests.size(), 1);

    // Confirming nothing removes the location from every listed item.
    button("location");
    pages->confirmLabels({});
    ASSERT_TRUE(waitFor([&] { return finished == 2; }));
    EXPECT_EQ(stored("drill", "locationId"), std::nullopt);
    EXPECT_EQ(stored("saw", "locationId"), std::nullopt);
}

TEST_F(ItemGroupActionsTest, AFailedTypeChangeShowsItsError)
{
    // Both operations are blocked so that the save fails whichever statement it uses.
    breakTable("ps_data_local__local_items", "UPDATE");
    breakTable("ps_data_local__local_items", "INSERT");
    open({"drill", "saw"});
    button("type");
    pages->confirmLabels({"tools"});
    // The finish callback runs after a failed write too, so it signals completion and not success.
    ASSERT_TRUE(waitFor([&] { return finished == 1; }));
    EXPECT_EQ(logged("Failed to update type for item Drill, Saw"), 1);
    EXPECT_TRUE(waitFor([&] { return flashBars() == QStringList{"Database Error"}; })) << flashBars().join("|").toStdString();
    EXPECT_EQ(pageIds(), QStringList{"group_actions_sheet"});
}

TEST_F(ItemGroupActionsTest, TagsReplaceEveryItemsTagsOrReportTheFailures)
{
    open({"drill", "saw"});
    button("tags");
    EXPECT_TRUE(pages->labelRequests[0].multiple);
    // The drill starts with red and the saw with no tag; both ending with exactly blue shows
    // replacement, not addition.
    pages->confirmLabels({"blue"});
    ASSERT_TRUE(waitFor([&] { return finished == 1; }));
    EXPECT_EQ(tagIds("drill"), QStringList{"blue"});
    EXPECT_EQ(tagIds("saw"), QStringList{"blue"});
    sheet()->dismiss();
    advance(400);

    const QStringList five = boxes(5);
    // Broken only now, because the trigger stays in place and would have made the first half of
    // the test fail as well.
    breakTable("ps_data_local__local_items_labels", "INSERT");
    open(five);
    button("tags");
    pages->confirmLabels({"red"});
    ASSERT_TRUE(waitFor([&] { return finished == 2; }));
    EXPECT_TRUE(waitFor([&] { return flashBars() == QStringList{"Operation completed: 0 succeeded, 5 failed"}; }))
        << flashBars().join("|").toStdString();
}

TEST_F(ItemGroupActionsTest, DeleteAllAsksWithFourNamesThenDeletes)
{
    const QStringList six = boxes(6);
    open(six);
    button("delete");
    const QStringList texts = dialogTexts();
    // Six items give four names joined by three commas, and the remaining two become " +2".
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString &t) { return t.contains(" +2") && t.count(", ") == 3; }))
        << texts.join("|").toStdString();
    confirmDelete();
    ASSERT_TRUE(waitFor([&] { return finished == 1; }));
    EXPECT_EQ(logged("BulkDeleteItems: 6 items"), 1);
    // A missing row reads as an empty optional, and every seeded item has a name, so an empty name
    // means the item is gone.
    for (const QString &id : six)
        EXPECT_FALSE(stored(id, "name"));
}

TEST_F(ItemGroupActionsTest, AFailedDeleteAllReportsEveryItemFailed)
{
    breakTable("ps_data_local__local_items", "DELETE");
    open({"drill", "saw"});
    button("delete");
    confirmDelete();
    ASSERT_TRUE(waitFor([&] { return finished == 1; }));
    // The failed bulk delete counts against both items, hence 0 succeeded and 2 failed.
    EXPECT_TRUE(waitFor([&] { return flashBars() == QStringList{"Operation completed: 0 succeeded, 2 failed"}; }))
        << flashBars().join("|").toStdString();
    EXPECT_EQ(logged("Failed to delete item Drill, Saw"), 1);
    EXPECT_TRUE(stored("drill", "name"));
}

// Every button here that writes does it once: a double tap (two confirmations before anything
// settles) and a tap while the page or dialog leaves make one write, told by the one success
// vibration each write gives.
TEST_F(ItemGroupActionsTest, EachWritingButtonWritesOnce)
{
    // One round per button: two confirmations in a row, then a late third one, and a check that
    // the first one's result is what got stored.
    struct Case {
        const char *button;
        std::function<void()> tapTwice;
        std::function<void()> tapWhileLeaving;
        std::function<bool()> written;
    };
    // The two answers differ on purpose: garage in the rows proves that the first confirmation
    // won, while shed would mean a later one was written.
    const auto confirmTwice = [this]() {
        pages->confirmLabels({"garage"});
        pages->confirmLabels({"shed"});
    };
    // Null once the dialog is gone, which the late tap accepts but the double tap treats as a
    // failure.
    const auto deleteButton = [this]() -> CDialogButton * {
        CDialog *dialog = host().window()->findChild<CDialog *>();
        return dialog ? dialog->findChild<CDialogButton *>("delete") : nullptr;
    };
    const QList<Case> cases{
        {"location", confirmTwice, [this]() { pages->confirmLabels({"shed"}); },
         [this]() { return stored("box1", "locationId") == "garage" && stored("box2", "locationId") == "garage"; }},
        {"tags", [this]() {
             pages->confirmLabels({"red"});
             pages->confirmLabels({"blue"});
         },
         [this]() { pages->confirmLabels({"blue"}); },
         [this]() { return tagIds("box1") == QStringList{"red"} && tagIds("box2") == QStringList{"red"}; }},
        {"delete",
         [this, deleteButton]() {
             CDialogButton *button = deleteButton();
             ASSERT_NE(button, nullptr);
             // Clicked directly and not through tap(), which settles after each click and would
             // let the first one take effect before the second.
             QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
             QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
         },
         [this, deleteButton]() {
             if (CDialogButton *button = deleteButton())
                 QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
         },
         [this]() { return !stored("box1", "name") && !stored("box2", "name"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        // Clears the previous round's boxes so that boxes(2) can insert the same ids again.
        reg.sql("DELETE FROM items WHERE id LIKE 'box%'");
        vibration->requests.clear();
        finished = 0;
        open(boxes(2));
        button(c.button);
        c.tapTwice();
        c.tapWhileLeaving();
        ASSERT_TRUE(waitFor([&] { return c.written(); }));
        // The write's answer reaches the main thread after the rows are stored: wait for it.
        EXPECT_TRUE(waitFor([&] {
            advance(50);
            return finished > 0;
        }));
        // Gives a surplus write time to show itself before the counts are compared with 1.
        advance(600);
        EXPECT_EQ(vibration->requests.size(), 1);
        EXPECT_EQ(finished, 1);
        EXPECT_TRUE(c.written()); // the later taps changed nothing
        // No sheet may be left at this point, depending on the action.
        if (sheet())
            sheet()->dismiss();
        advance(400);
    }
}

} // namespace
