#include "item_sheets_fixture.h"

#include "tovrik/presentation/components/item/edit_item_sheet_body.h"
#include "tovrik/presentation/dialogs/sheets/actions/edit_item_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_cancel_conform_button_row.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_selection_choose_sab.h"
#include "tovrik/presentation/dialogs/sheets/openers/sheet_item_sheet_openers.h"
#include "tovrik_ui/components/tiles/c_icon_tile.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/context_menu/c_context_menu.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/components/slider/c_count_picker.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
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
    auto *field = onTop<CTextInput>("textField");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "Drill");
    field->lineEdit()->selectAll();
    QTest::keyClicks(field->lineEdit(), " Impact drill ");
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

namespace {

// The keyboard paths of the edit sheet's one-field pages: the field has the focus as its page
// opens; Enter does nothing while the page's main button is disabled (no name) and submits once
// it is enabled.
class ItemEditKeyboardTest : public ItemEditRealPagesTest {
protected:
    std::optional<QString> labelNamed(const QString &name, const QString &type)
    {
        const auto rows = testsupport::await(
            reg.database->getAll(QStringLiteral("SELECT name FROM labels WHERE name = ? AND type = ?"), {name, type}));
        return rows.isEmpty() ? std::nullopt : std::optional<QString>(rows.first()["name"].toString());
    }
    QLineEdit *focusedField() { return qobject_cast<QLineEdit *>(QApplication::focusWidget()); }
    void enter(QWidget *field)
    {
        QTest::keyClick(field, Qt::Key_Return);
        settle();
        advance(400);
    }
};

TEST_F(ItemEditKeyboardTest, OneFieldPagesTakeTheFocusAndSubmitOnEnter)
{
    const struct {
        const char *row;       // the edit sheet's row that opens the page
        const char *pageId;    // the page with the field ("?": one without an id)
        const char *labelType; // a new label of this type through the labels selection's "create"; none: a rename
        QString typed;
    } paths[] = {
        {"rename", "?", nullptr, "Impact drill"},
        {"location", "label_create_edit_sheet_page", "location", "Pantry"},
        {"tags", "label_create_edit_sheet_page", "tag", "Fragile"},
    };
    mount(new QWidget, 420, 820);
    for (const auto &path : paths) {
        SCOPED_TRACE(path.row);
        EditItemSheetAction(&host(), "drill").show();
        advance(400);
        row(path.row);
        const auto written = [&] {
            return path.labelType ? labelNamed(path.typed, QString::fromLatin1(path.labelType)).has_value()
                                  : stored("drill", "name") == path.typed;
        };
        if (path.labelType) {
            CContextMenu *menu = nullptr;
            ASSERT_TRUE(waitFor([&] { return (menu = onTop<CContextMenu>("labelsSelectionMenu")) != nullptr; }));
            menu->items().last().onTap();
            advance(700);
        }
        const QStringList opened = pageIds();
        ASSERT_EQ(opened.last(), path.pageId);
        const QPointer<QLineEdit> field = focusedField();
        ASSERT_NE(field, nullptr);
        ASSERT_NE(sheet(), nullptr);
        EXPECT_TRUE(sheet()->currentPageView()->isAncestorOf(field));

        // Emptied (the rename starts with the stored name): the main button is disabled, Enter
        // neither writes nor leaves.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        settle();
        ASSERT_TRUE(field);
        enter(field);
        EXPECT_EQ(pageIds(), opened);
        EXPECT_FALSE(written());

        ASSERT_TRUE(field);
        QTest::keyClicks(field, path.typed);
        settle();
        ASSERT_TRUE(field);
        enter(field);
        EXPECT_TRUE(waitFor(written));
        EXPECT_TRUE(waitFor([&] { return pageIds().size() < opened.size(); }));
        if (PagedModalSheet *open = sheet())
            open->dismiss();
        advance(700);
        ASSERT_TRUE(sheets().isEmpty());
    }
}

} // namespace
