// The number, date and text sheets, opened by their actions.

#include "generic_sheet_fixture.h"

#include "tovrik/presentation/dialogs/sheets/actions/select_count_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/actions/select_date_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/actions/text_edit_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/components/count_confirm_label.h"
#include "tovrik/presentation/dialogs/sheets/components/count_delta_line.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_cancel_button.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_cancel_conform_button_row.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/date_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/text_creation_sheet_page.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/form_state.h"
#include "tovrik/presentation/providers/selection_count_sheet_state.h"
#include "tovrik_ui/components/context_menu/c_context_menu.h"
#include "tovrik_ui/components/context_menu/context_menu_layer.h"
#include "tovrik_ui/components/inputs/c_error_text.h"
#include "tovrik_ui/components/inputs/c_select_date.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/components/slider/c_count_picker.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/modal_sheet/segment_scroll_view.h"
#include "tovrik_ui/modal_sheet/sheet_page_view.h"
#include "tovrik_ui/theme/app_theme.h"

#include <QLineEdit>
#include <QTableView>

using namespace tovrik;
using tovrik_ui::CButton;

namespace {

// Reads the text a confirm button shows, wherever it is held. A number sheet's button contains a
// CountConfirmLabel, whose text changes with the count, so that child is asked first; a button
// without one, such as the date sheet's, answers with its own label.
QString labelOf(SheetConfirmButton *button)
{
    if (auto *count = button->findChild<CountConfirmLabel *>())
        return count->text();
    return button->button()->labelText();
}

class ValueSheetsTest : public GenericSheetTest {};

// Walks the count 5, 3, 5, 6 and checks the picker, the delta line and the button's label together
// at each stop. The number sheet measures its difference from the count it was opened with, not
// from the previous tap.
TEST_F(ValueSheetsTest, NumberSheetShowsHowFarTheCountMovedAndConfirmsIt)
{
    QWidget *view = screen();
    // Stays empty until the handler runs, so a sheet that never confirms can't be mistaken for one
    // that confirmed 0.
    std::optional<int> chosen;
    QFuture<void> shown = SelectCountSheetAction(view, [&](int count) { chosen = count; }, 5, 0, true, {},
                                                 localised(&Translations::count))
                              .show();
    advance(openMs);
    auto *picker = find<tovrik_ui::CCountPicker>("countPicker");
    auto *delta = find<CountDeltaLine>("countDelta");
    ASSERT_TRUE(picker && delta);
    EXPECT_EQ(picker->value(), 5);
    // The delta line exists from the start but is blank while the count equals the opening one,
    // and the button then carries no bracketed difference.
    EXPECT_EQ(delta->text(), "");
    EXPECT_EQ(labelOf(find<SheetConfirmButton>()), "Count: 5");

    // Kept only to compare identity after the taps: the same button object must survive a change
    // of count.
    SheetConfirmButton *before = find<SheetConfirmButton>();
    click(picker->minusButton());
    click(picker->minusButton());
    // The button stays and its count switches over 150 ms.
    auto *countLabel = find<CountConfirmLabel>("countConfirmLabel");
    ASSERT_NE(countLabel, nullptr);
    EXPECT_EQ(find<SheetConfirmButton>(), before);
    // Has to be checked before the clock moves on, because the next step runs the switch to its
    // end.
    EXPECT_TRUE(countLabel->isSwitching());
    advance(CountDeltaLine::switchMs);
    EXPECT_FALSE(countLabel->isSwitching());
    EXPECT_EQ(picker->value(), 3);
    EXPECT_EQ(delta->text(), "Decreased by 2");
    SheetConfirmButton *confirm = find<SheetConfirmButton>();
    // Two minus taps from 5 give 3, and 3 - 5 = -2 is the difference in brackets.
    EXPECT_EQ(labelOf(confirm), "Count: 3 (-2)");
    shoot("number-sheet");
    // Changing the language with the sheet still open must retranslate the delta line in place.
    // English is put back afterwards because the later checks compare English text.
    setTexts(table(AppLocale::cs));
    EXPECT_EQ(delta->text(), "Sníženo o 2");
    shoot("number-sheet-cs");
    setTexts(table(AppLocale::en));

    // Two plus taps lead from 3 back to 5, so the difference is 0 and both the delta line and the
    // brackets must vanish; one more gives 6 and +1.
    click(picker->plusButton());
    click(picker->plusButton());
    advance(CountDeltaLine::switchMs);
    EXPECT_EQ(delta->text(), "");
    EXPECT_EQ(labelOf(find<SheetConfirmButton>()), "Count: 5");
    click(picker->plusButton());
    advance(CountDeltaLine::switchMs);
    EXPECT_EQ(delta->text(), "Increased by 1");
    EXPECT_EQ(labelOf(find<SheetConfirmButton>()), "Count: 6 (+1)");

    click(find<SheetConfirmButton>()->button());
    advance(closeMs);
    // The handler receives the count itself, 6, and not the difference of +1.
    EXPECT_EQ(chosen, 6);
    EXPECT_TRUE(shown.isFinished());
    // The whole list is compared, so an additional info line or another order fails the test as
    // well as a changed wording.
    EXPECT_EQ(infoLines(), (QStringList{"Openning number selection sheet", "Closed number selection sheet"}));
}

// Opens with the count already at its minimum of 1 and without the delta line. The provider is
// filled with 40 under the sheet's id beforehand, so a sheet that read the old state instead of
// its argument would show 40.
TEST_F(ValueSheetsTest, NumberSheetStartsFromItsOwnCountAndKeepsToTheMinimum)
{
    QWidget *view = screen();
    // A count left from an earlier sheet never shows.
    container().notifier(selectionCountSheetStateProvider(QStringLiteral("number_selection_sheet"))).setInitial(40);
    std::optional<int> chosen;
    SelectCountSheetAction(view, [&](int count) { chosen = count; }, 1, 1, false, {}, QStringLiteral("Pieces")).show();
    advance(openMs);
    auto *picker = find<tovrik_ui::CCountPicker>("countPicker");
    EXPECT_EQ(picker->value(), 1);
    EXPECT_EQ(find<CountDeltaLine>("countDelta"), nullptr);
    // At the minimum a minus tap changes nothing: the count stays 1, and 1 is what Confirm hands
    // over below.
    click(picker->minusButton());
    settle();
    click(find<SheetConfirmButton>()->button());
    advance(closeMs);
    EXPECT_EQ(chosen, 1);
}

// Covers a date sheet opened with no date: it starts from the clock, has no menu for unselecting,
// and confirms the starting moment if no day is tapped.
TEST_F(ValueSheetsTest, DateSheetWithoutInitialDateStartsAtBuildTimeAndOffersNoUnselect)
{
    QWidget *view = screen();
    // Read before the sheet is built, since the moment confirmed at the end has to equal this one
    // exactly.
    const foundation::DateTime built = clock->now();
    // The outer optional tells whether the handler ran at all, the inner one whether it was given
    // a date; a single optional could not tell "not called" from "unselected".
    std::optional<std::optional<foundation::DateTime>> chosen;
    SelectDateSheetAction(view, [&](std::optional<foundation::DateTime> date) { chosen = date; }).show();
    advance(openMs);
    EXPECT_EQ(find<tovrik_ui::CContextMenu>("dateMoreMenu"), nullptr);
    EXPECT_EQ(find<tovrik_ui::CSelectDate>("dateCalendar")->selectedDate(), QDate(2026, 3, 14));
    EXPECT_EQ(labelOf(find<SheetConfirmButton>()), "Choose: Mar 14, 2026");
    shoot("date-sheet");
    setTexts(table(AppLocale::cs));
    EXPECT_EQ(labelOf(find<SheetConfirmButton>()), "Vybrat: 14. 3. 2026");
    shoot("date-sheet-cs");

    click(find<SheetConfirmButton>()->button());
    advance(closeMs);
    ASSERT_TRUE(chosen);
    // An untouched date keeps its time of day, here 10:00, while a day picked in the calendar
    // comes back at midnight, as the next test shows.
    EXPECT_EQ(*chosen, built);
    // The first line logs the initial date as the caller gave it, null, and the second the date
    // the sheet filled in from the clock.
    EXPECT_EQ(infoLines(), (QStringList{"Opening date selection sheet (initial: null)", "Opened date selection sheet (initial: 2026-03-14T10:00:00.000)",
                                        "Confirmed date selection: 2026-03-14T10:00:00.000", "Date selected from sheet: 2026-03-14 10:00:00.000",
                                        "Closed date selection sheet"}));
}

// Opens the same sheet twice with 20 January 2027, 8:30. The first round picks another day and
// confirms, the second unselects; both answers collect in one list so their order is checked too.
TEST_F(ValueSheetsTest, DateSheetTakesATappedDayAndUnselectsToNoDate)
{
    QWidget *view = screen();
    QList<std::optional<foundation::DateTime>> chosen;
    const auto open = [&] {
        SelectDateSheetAction(view, [&](std::optional<foundation::DateTime> date) { chosen << date; },
                              foundation::DateTime::fromLocalParts(2027, 1, 20, 8, 30))
            .show();
        advance(openMs);
    };
    open();
    // Sets the day on the calendar directly instead of clicking a cell. The 8:30 of the initial
    // date is not carried over: the result is 22 January at 0:00.
    find<tovrik_ui::CSelectDate>("dateCalendar")->setSelectedDate(QDate(2027, 1, 22));
    settle();
    click(find<SheetConfirmButton>()->button());
    advance(closeMs);

    open();
    // The second sheet starts from the date passed to it, the 20th, and not from the 22nd chosen
    // in the first.
    EXPECT_EQ(find<tovrik_ui::CSelectDate>("dateCalendar")->selectedDate(), QDate(2027, 1, 20));
    auto *menu = find<tovrik_ui::CContextMenu>("dateMoreMenu");
    ASSERT_NE(menu, nullptr);
    menu->open();
    advance(tovrik_ui::CContextMenu::openMs);
    // The tiles belong to the menu's layer, so the menu must be opened and the layer checked
    // before the first tile is taken.
    ASSERT_NE(menu->layer(), nullptr);
    tovrik_ui::COptionTile *unselect = menu->layer()->tiles()[0];
    EXPECT_EQ(unselect->title(), "Unselect");
    QTest::mouseClick(unselect, Qt::LeftButton, {}, unselect->rect().center());
    // Unselect answers and closes the sheet by itself; Confirm is not tapped in this round.
    advance(closeMs);
    EXPECT_EQ(chosen, (QList<std::optional<foundation::DateTime>>{foundation::DateTime::fromLocalParts(2027, 1, 22), std::nullopt}));
    EXPECT_TRUE(infoLines().contains("Clearing date selection"));
    EXPECT_TRUE(infoLines().contains("Date selected from sheet: null"));
}

// Tests the height rule alone, without a sheet or fixture. A title length of 20 still counts as
// short and 21 as long: neither condition gives no special height, either one gives 112, and both
// together give 144.
TEST(DateSelectionSheetPage, LongTitlesAndContextMakeTheBarTaller)
{
    EXPECT_EQ(DateSelectionSheetPage::navBarHeightFor(20, false), std::nullopt);
    EXPECT_EQ(DateSelectionSheetPage::navBarHeightFor(21, false), 112);
    EXPECT_EQ(DateSelectionSheetPage::navBarHeightFor(20, true), 112);
    EXPECT_EQ(DateSelectionSheetPage::navBarHeightFor(21, true), 144);
}

// Follows one text through refusal and acceptance: three spaces are refused on Confirm, then "a "
// is added to them and the result is returned untrimmed.
TEST_F(ValueSheetsTest, TextSheetRefusesABlankTextAndReturnsTheTextAsTyped)
{
    QWidget *view = screen();
    QList<std::pair<QString, std::optional<QString>>> confirmed;
    TextEditSheetAction(view,
                        {.title = localised(&Translations::description),
                         .label = localised(&Translations::description),
                         .hint = QStringLiteral("What is it?"),
                         .confirmButtonText = localised(&Translations::confirm),
                         .contextItemName = QStringLiteral("Cordless drill"),
                         .subtitlePrefix = QStringLiteral("Description of")},
                        [&](const QString &n, const std::optional<QString> &o) { confirmed.append({n, o}); })
        .show();
    advance(openMs);
    auto *field = find<tovrik_ui::CTextInput>("textField");
    auto *actions = find<SheetCancelConformButtonRow>("textSheetActions");
    ASSERT_TRUE(field && actions);
    field->lineEdit()->setFocus();
    QTest::keyClicks(field->lineEdit(), "   ");
    settle();
    // Looked up again after the typing, so the check doesn't rely on a row found before the text
    // changed.
    actions = find<SheetCancelConformButtonRow>("textSheetActions");
    EXPECT_FALSE(actions->confirmButton()->isEnabledFlag());
    // Blank text disables the button at once, but the error waits for an attempt to confirm.
    EXPECT_FALSE(field->hasError());
    // The tap goes to a button flagged as disabled and must still run the validation, since that
    // is what brings up the error line.
    click(actions->confirmButton()->button());
    settle();
    EXPECT_TRUE(field->hasError());
    EXPECT_EQ(field->errorLine()->text(), "This field cannot be empty");
    EXPECT_TRUE(confirmed.isEmpty());
    // Lets the field's border finish its change, so the picture shows the error state at rest.
    advance(tovrik_ui::CTextInput::borderMs);
    shoot("text-sheet-error");
    setTexts(table(AppLocale::cs));
    EXPECT_EQ(field->errorLine()->text(), "Toto pole nemůže být prázdné");
    shoot("text-sheet-error-cs");
    setTexts(table(AppLocale::en));

    // The field now holds "   a ". Typing alone clears the error and enables the button, with no
    // further tap needed.
    QTest::keyClicks(field->lineEdit(), "a ");
    settle();
    EXPECT_FALSE(field->hasError());
    actions = find<SheetCancelConformButtonRow>("textSheetActions");
    EXPECT_TRUE(actions->confirmButton()->isEnabledFlag());
    click(actions->confirmButton()->button());
    advance(closeMs);
    ASSERT_EQ(confirmed.size(), 1);
    EXPECT_EQ(confirmed.first().first, "   a ");
    EXPECT_EQ(confirmed.first().second, std::nullopt);
    // The container outlives the sheet, so the form state is checked to read false after closing.
    EXPECT_FALSE(container().read(formStateProvider));
    // The value line has four spaces after the colon: one from the message and three from the
    // typed text, whose final space ends the line.
    EXPECT_EQ(infoLines(), (QStringList{"Opening text edit sheet: Description", "Validation failed for text creation sheet",
                                        "Created text with value:    a ", "Closed text edit sheet: Description"}));
}

// A non-blank initial value enables Confirm without any typing. Cancel on the only page closes the
// sheet, which finishes the future, and never runs the confirm handler.
TEST_F(ValueSheetsTest, TextSheetStartsWithItsValueAndCancelsOnTheFirstPage)
{
    QWidget *view = screen();
    int confirmedCount = 0;
    QFuture<void> shown = TextEditSheetAction(view,
                                              {.title = QStringLiteral("Name"),
                                               .initialValue = QStringLiteral("Hammer"),
                                               .confirmButtonText = QStringLiteral("Save")},
                                              [&](const QString &, const std::optional<QString> &) { ++confirmedCount; })
                              .show();
    advance(openMs);
    auto *field = find<tovrik_ui::CTextInput>("textField");
    EXPECT_EQ(field->text(), "Hammer");
    EXPECT_TRUE(find<SheetCancelConformButtonRow>("textSheetActions")->confirmButton()->isEnabledFlag());
    click(find<SheetCancelConformButtonRow>("textSheetActions")->cancelButton()->button());
    advance(closeMs);
    EXPECT_TRUE(shown.isFinished());
    EXPECT_EQ(confirmedCount, 0);
}

// The counterpart of cancelling on the first page: with a page underneath, Cancel only pops the
// text page. The sheet stays open, so its future is unfinished and the page's callback has not
// run.
TEST_F(ValueSheetsTest, TextPagePushedOntoAnotherCancelsBackToIt)
{
    QWidget *view = screen();
    int closed = 0;
    QFuture<void> shown = NoteSheetAction(view, {}).show();
    advance(openMs);
    // Pushed directly as a built page, without an action, to get a second page onto the sheet that
    // is already open.
    sheet()->pushPage(TextCreationSheetPage(true,
                                            {.title = QStringLiteral("Rename"),
                                             .label = QStringLiteral("Name"),
                                             .hint = QStringLiteral("Name"),
                                             .confirmButtonText = QStringLiteral("Save")},
                                            [&] { ++closed; }, {}, tovrik_ui::AppTheme::of(view))
                          .build(container()));
    advance(openMs);
    ASSERT_EQ(sheet()->pageIds().size(), 2);
    click(find<SheetCancelConformButtonRow>("textSheetActions")->cancelButton()->button());
    advance(openMs);
    EXPECT_EQ(sheet()->pageIds().size(), 1);
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(shown.isFinished());
}

// The calendar's rows hold the ringed bold day, and its last week reads whole above the confirm
// button's bar (and the fade over it): in a narrow window's bottom sheet and a wide one's side sheet.
TEST_F(ValueSheetsTest, DateSheetShowsEveryWeekWholeAboveTheButton)
{
    // One width for each layout: 420 gives the bottom sheet and 1280 the side sheet. The trace
    // adds the width to a failure's message.
    for (const QSize window : {QSize(420, 760), QSize(1280, 800)}) {
        SCOPED_TRACE(window.width());
        QWidget *view = screen(window.width(), window.height());
        SelectDateSheetAction(view, [](std::optional<foundation::DateTime>) {}).show();
        advance(openMs);
        auto *calendar = find<tovrik_ui::CSelectDate>("dateCalendar");
        ASSERT_NE(calendar, nullptr);
        // This is the object name Qt gives the table inside its calendar widget, and the only
        // handle on its rows; the check after it catches a Qt that names it otherwise.
        auto *days = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
        ASSERT_NE(days, nullptr);
        // The weekday names and six weeks.
        ASSERT_EQ(days->model()->rowCount(), 7);
        // Row 0 is the weekday names and rows 1 to 6 are the weeks, so the header is held to the
        // same minimum height.
        for (int row = 0; row < 7; ++row)
            EXPECT_GE(days->rowHeight(row), tovrik_ui::CSelectDate::rowHeight) << "row " << row;

        tovrik_ui::SheetPageView *page = sheet()->currentPageView();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->stickyActionBar(), nullptr);
        // Row 6 is the last week. Its top plus its height is its lower edge in the table's
        // viewport, which is mapped into the page to be comparable with the bar's position.
        const int lastWeekBottom = days->viewport()->mapTo(page, QPoint(0, days->rowViewportPosition(6) + days->rowHeight(6))).y();
        const int barTop = page->stickyActionBar()->geometry().top();
        // The 16 pixels leave room above the bar: with a bar starting at 600, the last week must
        // end at 584 or higher.
        EXPECT_LE(lastWeekBottom, barTop - 16) << "the last week reaches into the button's bar";
        // Offset 0 proves that the weeks fit as the sheet opens, and not because the page had been
        // scrolled.
        EXPECT_EQ(page->scrollView()->offset(), 0);
        shoot(window.width() > 800 ? "date-sheet-1280" : "date-sheet-420");
        // The sheet is closed, and its closing run to the end, before the next round sets up
        // another window.
        sheet()->dismiss();
        advance(closeMs);
    }
}

} // namespace
