#include "label_sheet_fixture.h"

#include "tovrik/presentation/dialogs/sheets/actions/select_labels_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_back_button.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_close_button.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/providers/selection_sheet_state.h"
#include "tovrik/presentation/providers/items_filter_providers.h"
#include "tovrik/presentation/providers/selection_sheet_search_query.h"
#include "tovrik_ui/components/context_menu/c_context_menu.h"
#include "tovrik_ui/components/extra/c_chip.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QDeadlineTimer>
#include <QLineEdit>
#include <QThread>

using namespace tovrik;

namespace {

using Result = std::optional<QStringList>;

class LabelsSelectionTest : public LabelSheetTest {
protected:
    QFuture<Result> open(SelectLabelsSheetAction action)
    {
        QFuture<Result> shown = action.show();
        advance(700);
        return shown;
    }
    QStringList selection() { return container().read(selectionSheetStateProvider(QStringLiteral("label_selection_sheet"))).values(); }
    void choose()
    {
        auto buttons = sheet()->findChildren<SheetConfirmButton *>();
        ASSERT_FALSE(buttons.isEmpty());
        tap(buttons.last()->button());
        advance(700);
    }
    QString title() { return sheet()->currentPageView()->findChildren<tovrik_ui::TextSpanView *>().first()->plainText(); }
};

TEST_F(LabelsSelectionTest, TheTreeStartsFromTheInitialIdsAndATapOnlyToggles)
{
    QWidget *view = screen();
    QFuture<Result> shown = open(SelectLabelsSheetAction(view, LabelType::location, {"attic"}, false));
    ASSERT_TRUE(waitFor([&] { return rowTitles().size() == 6; }));
    // Code-unit order (lower case after upper case); the orphan is a root.
    EXPECT_EQ(rowTitles(), (QStringList{"House", "Attic", "Kitchen", "Shelf", "Lost", "garage"}));
    EXPECT_EQ(selection(), QStringList{"attic"});
    EXPECT_EQ(title(), "Choose Location");
    EXPECT_TRUE(logged("Opening label selection sheet for location (initial: 1, multiSelect: false)"));
    EXPECT_TRUE(logged("Opened labels selection sheet (type: location, initial: 1)"));

    tapRow("Kitchen"); // single select: the new row replaces the old one
    EXPECT_EQ(selection(), QStringList{"kitchen"});
    tapRow("Kitchen"); // the chosen row again: nothing is chosen
    EXPECT_TRUE(selection().isEmpty());
    EXPECT_TRUE(logged("Toggled label kitchen (wasSelected: true, multiSelect: false)"));
    EXPECT_FALSE(shown.isFinished());

    // Confirming nothing is allowed: the empty set comes back, once.
    choose();
    ASSERT_TRUE(shown.isFinished());
    EXPECT_EQ(shown.result(), Result(QStringList{}));
    EXPECT_EQ(shown.resultCount(), 1);
    EXPECT_TRUE(sheets().isEmpty());

    // Opening again starts from the new initial ids, not from what was left.
    QFuture<Result> again = open(SelectLabelsSheetAction(view, LabelType::location, {"garage", "lost"}, true));
    EXPECT_EQ(selection(), (QStringList{"garage", "lost"}));
    tapRow("Shelf");
    choose();
    EXPECT_EQ(again.result(), Result(QStringList{"garage", "lost", "shelf"}));
}

TEST_F(LabelsSelectionTest, ClosingInAnyWayCompletesOnceWithoutAValue)
{
    QWidget *view = screen();
    QFuture<Result> barrier = open(SelectLabelsSheetAction(view, LabelType::tag, {}, true));
    QTest::mouseClick(sheet(), Qt::LeftButton, {}, QPoint(10, 10));
    advance(700);
    ASSERT_TRUE(barrier.isFinished());
    EXPECT_EQ(barrier.result(), Result());

    // The close button of a pushed page closes the whole sheet.
    QFuture<Result> closed = open(SelectLabelsSheetAction(view, LabelType::tag, {"red"}, true));
    tap(inTopPage<tovrik_ui::CChip>("selectedCountChip"));
    EXPECT_EQ(topPageId(), "labels_selection_selected_sheet_page");
    tap(inTopPage<SheetCloseButton>());
    advance(700);
    ASSERT_TRUE(closed.isFinished());
    EXPECT_EQ(closed.result(), Result());
    EXPECT_EQ(closed.resultCount(), 1);
    EXPECT_TRUE(sheets().isEmpty());
    EXPECT_TRUE(logged("Closed label selection sheet without confirmation"));
}

TEST_F(LabelsSelectionTest, SearchFindsThroughAncestorsAndConfirmsAtOnceInSingleSelect)
{
    QWidget *view = screen();
    const auto search = [this](const QString &text) {
        inTopPage<tovrik_ui::CContextMenu>("labelsSelectionMenu")->items().first().onTap();
        advance(700);
        EXPECT_EQ(topPageId(), "labels_selection_search_sheet_page");
        QTest::keyClicks(inTopPage<tovrik_ui::CTextInput>("labelsSearchField")->lineEdit(), text);
        advance(300);
    };

    // Several may be chosen: a tap only toggles; going back clears the text.
    QFuture<Result> many = open(SelectLabelsSheetAction(view, LabelType::location, {}, true));
    search("KITCH");
    // The search reads the tree on the database's thread.
    ASSERT_TRUE(waitFor([&] { return rowTitles() == QStringList{"Kitchen", "Shelf"}; })) << rowTitles().join(", ").toStdString();
    tapRow("Shelf");
    EXPECT_EQ(selection(), QStringList{"shelf"});
    EXPECT_FALSE(many.isFinished());
    tap(inTopPage<SheetBackButton>());
    advance(400);
    EXPECT_EQ(topPageId(), "labels_selection_sheet_page");
    EXPECT_EQ(container().read(selectionSheetSearchQueryProvider(QStringLiteral("label_selection_sheet"))), QString());
    choose();
    EXPECT_EQ(many.result(), Result(QStringList{"shelf"}));

    // One only: a tap on a found row confirms it at once.
    QFuture<Result> one = open(SelectLabelsSheetAction(view, LabelType::location, {"garage"}, false));
    search("  house ");
    ASSERT_TRUE(waitFor([&] { return rowTitles() == QStringList{"House", "Attic", "Kitchen", "Shelf"}; })) << rowTitles().join(", ").toStdString();
    tapRow("Attic");
    advance(700);
    ASSERT_TRUE(one.isFinished());
    EXPECT_EQ(one.result(), Result(QStringList{"attic"}));
}

TEST_F(LabelsSelectionTest, ActingOnTheChoiceFiltersTheItemsOrOpensTheGroupActions)
{
    QWidget *view = screen();
    // The items screen watches the filter while it is shown.
    const foundation::ProviderSubscription watching = container().listen(itemsFilterProvider, [](const ItemsFilter &) {});
    container().notifier(itemsFilterProvider).setState(ItemsFilter{.searchQuery = QStringLiteral("drill"), .tagIds = QStringList{"red"}});

    QFuture<Result> one = open(SelectLabelsSheetAction(view, LabelType::location, {"kitchen"}, false, std::nullopt, false, std::nullopt, false));
    choose();
    EXPECT_EQ(one.result(), Result(QStringList{"kitchen"}));
    // Replaced, not merged: the search and the tag are gone.
    EXPECT_EQ(container().read(itemsFilterProvider).toString().toStdString(), ItemsFilter{.locationIds = QStringList{"kitchen"}}.toString().toStdString());

    QFuture<Result> two = open(SelectLabelsSheetAction(view, LabelType::tag, {"red", "blue"}, true, std::nullopt, false, std::nullopt, false));
    choose();
    EXPECT_EQ(topPageId(), "label_group_actions_sheet");
    EXPECT_FALSE(two.isFinished()); // open until the group page closes the sheet
    tap(sheet()->findChild<QWidget *>("cancelGroupActions")->findChild<tovrik_ui::CButton *>());
    advance(700);
    ASSERT_TRUE(two.isFinished());
    EXPECT_EQ(two.result(), Result());
    EXPECT_EQ(container().read(itemsFilterProvider).toString().toStdString(), ItemsFilter{.locationIds = QStringList{"kitchen"}}.toString().toStdString());
}

// A label removed while the sheet is open (an undone upload, a deletion synced from another device)
// is chosen no more: the count, the chip and what confirming hands on leave it out, in both modes,
// so no host writes the id of a label that does not exist.
TEST_F(LabelsSelectionTest, ALabelRemovedUnderTheOpenSheetIsChosenNoMore)
{
    QWidget *view = screen();
    const struct {
        bool multiSelect;
        QStringList initial;
        QString removed;
        const char *chooseText;
        QStringList confirmed;
    } cases[] = {
        {true, {"kitchen", "garage"}, "garage", "Choose (1)", {"kitchen"}},
        {false, {"attic"}, "attic", "Choose (0)", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.multiSelect ? "multiple" : "single");
        QFuture<Result> shown = open(SelectLabelsSheetAction(view, LabelType::location, c.initial, c.multiSelect));
        ASSERT_TRUE(waitFor([&] { return !rowTitles().isEmpty(); }));
        const auto chooseText = [this] { return sheet()->findChildren<SheetConfirmButton *>().last()->button()->labelText(); };
        EXPECT_EQ(chooseText(), QStringLiteral("Choose (%1)").arg(c.initial.size()));

        reg.sql("DELETE FROM labels WHERE id = ?", {c.removed});
        ASSERT_TRUE(waitFor([&] { return chooseText() == QLatin1String(c.chooseText); })) << chooseText().toStdString();
        auto *chip = inTopPage<tovrik_ui::CChip>("selectedCountChip");
        if (c.confirmed.isEmpty()) {
            EXPECT_EQ(chip, nullptr);
        } else {
            ASSERT_NE(chip, nullptr);
            EXPECT_EQ(chip->labelText(), QString::number(c.confirmed.size()));
        }

        choose();
        ASSERT_TRUE(shown.isFinished());
        EXPECT_EQ(shown.result(), Result(c.confirmed));
    }
}

// The count chip and "Choose (n)" change in the same pass of the event loop, whatever the timing:
// after every single pass they agree (the chip gone when nothing is chosen).
TEST_F(LabelsSelectionTest, TheCountChipAndTheButtonChangeInTheSamePass)
{
    QWidget *view = screen();
    for (const bool multiSelect : {true, false}) {
        SCOPED_TRACE(multiSelect ? "multiple" : "single");
        const QStringList initial = multiSelect ? QStringList{"kitchen", "garage"} : QStringList{"attic"};
        const QString removed = multiSelect ? QStringLiteral("garage") : QStringLiteral("attic");
        open(SelectLabelsSheetAction(view, LabelType::location, initial, multiSelect));
        ASSERT_TRUE(waitFor([&] { return !rowTitles().isEmpty(); }));
        const auto chooseText = [this] { return sheet()->findChildren<SheetConfirmButton *>().last()->button()->labelText(); };
        const auto chipText = [this] {
            auto *chip = inTopPage<tovrik_ui::CChip>("selectedCountChip");
            return chip ? chip->labelText() : QStringLiteral("0");
        };
        ASSERT_EQ(chooseText(), QStringLiteral("Choose (%1)").arg(chipText()));

        reg.sql("DELETE FROM labels WHERE id = ?", {removed});
        const QString after = QStringLiteral("Choose (%1)").arg(initial.size() - 1);
        QDeadlineTimer deadline(10000);
        while (chooseText() != after && !deadline.hasExpired()) {
            QCoreApplication::processEvents(); // one pass
            ASSERT_EQ(chooseText(), QStringLiteral("Choose (%1)").arg(chipText()));
            QThread::yieldCurrentThread();
        }
        EXPECT_EQ(chooseText(), after);
        choose();
    }
}

TEST_F(LabelsSelectionTest, Screenshots)
{
    QWidget *view = screen(420, 760);
    open(SelectLabelsSheetAction(view, LabelType::location, {"kitchen", "garage"}, true, QStringLiteral("Cordless drill"), false));
    ASSERT_TRUE(waitFor([&] { return rowTitles().size() == 6; }));
    advance(700);
    shoot(QStringLiteral("labels-selection"));
    setTexts(texts(AppLocale::cs));
    advance(300);
    shoot(QStringLiteral("labels-selection-czech"));
}

} // namespace
