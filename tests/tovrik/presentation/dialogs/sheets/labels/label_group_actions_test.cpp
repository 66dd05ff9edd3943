/*
 * Exercises the actions on several labels at once: moving them, showing their items and deleting
 * them. Most tests reach the group page through a labels selection with the ids already chosen;
 * the first walks the whole flow from picking a label type. Results are checked in three places:
 * the log line that ends a batch, the labels' stored parents, and the message, sound or vibration
 * that the user gets.
 */
#include "label_sheet_fixture.h"

#include "tovrik/presentation/dialogs/sheets/actions/edit_labels_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/actions/select_labels_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_back_button.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/providers/items_filter_providers.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button_with_description.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik/presentation/providers/label_draft_providers.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/utils/text_span_view.h"

using namespace tovrik;

namespace {

// Adds the steps shared by the tests: confirming the page on top, opening the group page and
// reading the texts on show.
class LabelGroupActionsTest : public LabelSheetTest {
protected:
    // Pages below keep their own confirm buttons in the sheet, so the last one found is taken as
    // that of the page on top.
    void choose()
    {
        tap(sheet()->findChildren<SheetConfirmButton *>().last()->button());
        advance(700);
    }
    // Opens the group actions for `ids` the way the labels selection does.
    void openGroup(LabelType type, const QStringList &ids)
    {
        // The ids are passed as the initial selection, so confirming at once leads on to the
        // actions. Every caller passes at least two; a single label is a case for the edit page.
        SelectLabelsSheetAction(view(), type, ids, true, std::nullopt, false, std::nullopt, false).show();
        advance(700);
        choose();
        ASSERT_TRUE(waitFor([&] { return inTopPage<QWidget>("moveLabels") != nullptr; }));
        advance(700);
    }
    // Reads the current page only, so texts of pages below cannot satisfy a check. The name hides
    // the fixture's function that takes a locale, which therefore has to be called as
    // LabelSheetTest::texts.
    QStringList texts()
    {
        QStringList shown;
        for (auto *text : sheet()->currentPageView()->findChildren<tovrik_ui::TextSpanView *>())
            shown << text->plainText();
        return shown;
    }
    // Creates the screen on first use and then reuses it, so opening a second group in one test
    // does not build another screen.
    QWidget *view() { return m_view ? m_view : (m_view = screen()); }

    QWidget *m_view = nullptr;
};

TEST_F(LabelGroupActionsTest, TheFlowEditsOneLabelOrActsOnSeveral)
{
    QFuture<void> shown = EditLabelsSheetAction(view()).show();
    advance(700);
    ASSERT_EQ(topPageId(), "generic_option_selection_page");
    EXPECT_TRUE(texts().contains("Choose what to edit"));
    EXPECT_EQ(container().read(selectedLabelTypeProvider), LabelType::location);
    tap(inTopPage<QWidget>("option2"));
    // The tap alone sets the type; confirming only moves on to the list.
    EXPECT_EQ(container().read(selectedLabelTypeProvider), LabelType::tag);
    choose();
    ASSERT_EQ(topPageId(), "labels_selection_sheet_page");
    EXPECT_TRUE(texts().contains("Choose Tags"));
    EXPECT_EQ(rowTitles(), (QStringList{"Blue", "Green", "Red"}));

    tapRow("Red");
    choose();
    ASSERT_TRUE(waitFor([&] { return topPageId() == "label_create_edit_sheet_page"; }));
    advance(700);
    EXPECT_EQ(inTopPage<tovrik_ui::CTextInput>("labelName")->text(), "Red");
    EXPECT_TRUE(texts().contains("Edit tag"));
    tap(inTopPage<SheetBackButton>());

    // Red is still selected from the first pass, so adding Blue makes two and the group page opens
    // in place of the edit page.
    tapRow("Blue");
    choose();
    ASSERT_TRUE(waitFor([&] { return topPageId() == "label_group_actions_sheet"; }));
    advance(700);
    EXPECT_TRUE(texts().contains("Actions for Blue and Red at once"));
    EXPECT_FALSE(shown.isFinished());
}

TEST_F(LabelGroupActionsTest, AMoveNeverOffersTheLabelsAndReportsEachOutcome)
{
    // "Lost" cannot be written.
    reg.sql("CREATE TRIGGER refuse_lost INSTEAD OF UPDATE ON labels WHEN OLD.id = 'lost' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The refused write hits one label of three, and the other two must still be moved: 2
    // succeeded, 1 failed.
    openGroup(LabelType::location, {"attic", "garage", "lost"});
    tap(inTopPage<QWidget>("moveLabels"));
    ASSERT_TRUE(waitFor([&] { return topPageId() == "labels_selection_sheet_page"; }));
    advance(700);
    EXPECT_EQ(rowTitles(), (QStringList{"No Superior Location", "House", "Kitchen", "Shelf"}));
    EXPECT_TRUE(texts().contains("Choose Location"));
    tapRow("Shelf");
    choose();

    ASSERT_TRUE(waitFor([&] { return logged("Batch move complete: 2 succeeded, 1 failed"); }));
    advance(700);
    EXPECT_EQ(parentOf("attic"), "shelf");
    EXPECT_EQ(parentOf("garage"), "shelf");
    // "gone" is the parent the label already had, so the refused update left it untouched.
    EXPECT_EQ(parentOf("lost"), "gone");
    EXPECT_TRUE(flashBars().contains("Operation completed: 2 succeeded, 1 failed"));
    // With a failure in the batch the user gets one vibration and no sound.
    EXPECT_EQ(vibration->requests.size(), 1);
    EXPECT_TRUE(audio->played.isEmpty());
    // Back to the labels selection, the group page gone.
    EXPECT_EQ(topPageId(), "labels_selection_sheet_page");
    EXPECT_EQ(sheet()->pageCount(), 1);

    // Nothing chosen: to the top level.
    openGroup(LabelType::location, {"attic", "garage"});
    tap(inTopPage<QWidget>("moveLabels"));
    // The parent choice has the same page id as the labels selection at the bottom. The count of 3
    // tells them apart: selection, group page, parent choice.
    ASSERT_TRUE(waitFor([&] { return topPageId() == "labels_selection_sheet_page" && sheet()->pageCount() == 3; }));
    advance(700);
    choose();
    ASSERT_TRUE(waitFor([&] { return logged("Batch move complete: 2 succeeded, 0 failed"); }));
    EXPECT_EQ(parentOf("attic"), QString());
    EXPECT_EQ(parentOf("garage"), QString());
}

TEST_F(LabelGroupActionsTest, ItemsShowsExactlyTheLabelsAndDeleteAllReportsAfterTheDialog)
{
    // The subscription is held until the test ends, so the filter has a listener while sheets open
    // and close.
    const foundation::ProviderSubscription watching = container().listen(itemsFilterProvider, [](const ItemsFilter &) {});
    container().notifier(itemsFilterProvider).setState(ItemsFilter{.searchQuery = QStringLiteral("drill"), .locationIds = QStringList{"house"}});
    openGroup(LabelType::tag, {"red", "blue"});
    tap(inTopPage<tovrik_ui::COptionTile>("showItems"));
    advance(700);
    EXPECT_TRUE(sheets().isEmpty());
    // Neither the search text nor the place set above may survive: the filter is replaced by the
    // tags, not combined with them.
    const ItemsFilter expected{.tagIds = QStringList{"red", "blue"}};
    EXPECT_EQ(container().read(itemsFilterProvider).toString().toStdString(), expected.toString().toStdString());

    openGroup(LabelType::tag, {"red", "green"});
    tap(inTopPage<QWidget>("deleteLabels"));
    advance(600);
    QWidget *confirmDelete = host().window()->findChild<QWidget *>("delete");
    ASSERT_NE(confirmDelete, nullptr);
    tap(confirmDelete);
    ASSERT_TRUE(waitFor([&] { return logged("Batch delete complete: 2 succeeded, 0 failed"); }));
    advance(700);
    EXPECT_EQ(parentOf("red"), "deleted");
    EXPECT_EQ(parentOf("green"), "deleted");
    // Blue was not in the second group. The empty text means it still exists without a parent,
    // where a deleted label would read "deleted".
    EXPECT_EQ(parentOf("blue"), QString());
    // The summary shows although the dialog that asked has gone.
    EXPECT_TRUE(flashBars().contains("Operation completed: 2 succeeded, 0 failed"));
    EXPECT_EQ(audio->played, QStringList{"audio/confirm.wav"});
    EXPECT_EQ(topPageId(), "labels_selection_sheet_page");
}

TEST_F(LabelGroupActionsTest, TheMoveSquareTakesTheNewSchemesAccentAfterAThemeSwitch)
{
    openGroup(LabelType::tag, {"red", "blue"});
    // Looks the button up on every call, so the check after a theme switch reads the button as it
    // is then.
    const auto square = [&] { return inTopPage<tovrik_ui::CColoredIconButtonWithDescription>("moveLabels"); };
    ASSERT_TRUE(square());
    // Switches twice in one open sheet, so a colour taken once when the page was built could not
    // match two different accents.
    for (const tovrik_ui::CustomColorScheme *scheme : {&tovrik_ui::darkColorScheme(), &tovrik_ui::lightColorScheme()}) {
        host().theme().setScheme(*scheme);
        advance(100);
        EXPECT_EQ(square()->background(), scheme->accent) << (scheme->isDark() ? "dark" : "light");
    }
}

TEST_F(LabelGroupActionsTest, Screenshots)
{
    // Two more tags bring the group to five labels, more than the other tests use, to show the
    // page with a longer list of names.
    addLabel("fragile", "tag", "Fragile");
    addLabel("heavy", "tag", "Heavy");
    openGroup(LabelType::tag, {"red", "blue", "green", "fragile", "heavy"});
    shoot(QStringLiteral("label-group-actions"));
    setTexts(LabelSheetTest::texts(AppLocale::cs));
    advance(300);
    shoot(QStringLiteral("label-group-actions-czech"));
}

} // namespace
