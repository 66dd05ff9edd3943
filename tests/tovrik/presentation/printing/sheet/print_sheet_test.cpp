/*
 * Drives the print sheet from opening to printing against a fake label printer and the settings
 * store of the fixture. A test usually stores print settings, opens the sheet for pairs of item id
 * and count, taps or changes providers, and then reads both the widgets and the stored record.
 * Changes reach the widgets and the store with a delay, so the steps are joined by advance() and
 * waitFor(). Widgets are looked up again after a change, because a rebuild can replace them.
 */
#include "../../dialogs/sheets/items/item_sheets_fixture.h"

#include "tovrik/application/niimbot/fake_niimbot_repository.h"
#include "tovrik/application/services/niimbot/connected_niimbot_device.h"
#include "tovrik/application/services/niimbot/niimbot_printing_states.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/infrastructure/niimbot/niimbot_repository_provider.h"
#include "tovrik/presentation/dialogs/sheets/actions/edit_item_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_group_actions_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/number_selection_sheet_page.h"
#include "tovrik/presentation/printing/sections/page_layout_preview.h"
#include "tovrik/presentation/printing/sections/printing_labels_per_page_section.h"
#include "tovrik/presentation/printing/sheet/item_printing_sheet_page.h"
#include "tovrik/presentation/printing/sheet/print_items_sheet_action.h"
#include "tovrik/presentation/printing/sheet/printing_action_bar.h"
#include "tovrik/presentation/printing/sheet/printing_explanation_sheet_page.h"
#include "tovrik/presentation/providers/selection_count_sheet_state.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/cards/c_card.h"
#include "tovrik_ui/components/cards/c_card_header.h"
#include "tovrik_ui/components/feedback/c_animated_text.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/modal_sheet/segment_scroll_view.h"

#include <QScrollBar>
#include "tovrik_ui/utils/text_span_view.h"

#include <algorithm>

using namespace itemsheets;

namespace {

using Pairs = QList<QPair<QString, int>>;

// The group actions page of `ids` as a sheet of its own.
class GroupSheetAction : public SheetAction {
public:
    // Stands in for the action that normally leads to the group page, so a test can open that page
    // directly with ids of its choice and no log lines.
    GroupSheetAction(QWidget *context, QStringList ids) : SheetAction(context), m_ids(std::move(ids)) {}

protected:
    std::optional<QString> openingLine() const override { return std::nullopt; }
    std::optional<QString> closingLine() const override { return std::nullopt; }
    PagedSheetPage firstPage(const SheetOpening &opening) const override
    {
        return ItemGroupActionsSheetPage(opening.colorScheme, false, opening.close, m_ids, {}).build(opening.container);
    }

private:
    QStringList m_ids;
};

class PrintSheetTest : public ItemSheetsTest {
protected:
    PrintSheetTest()
    {
        // Registered in the constructor, before a test body first uses the container. The member
        // initializer below has already made the fake by then, and the shared pointer means the
        // provider and the test work with the same object.
        extraOverrides.push_back(niimbotRepositoryProvider.overrideWithValue(std::static_pointer_cast<NiimbotRepository>(printerRepository)));
    }

    // Stores print settings as an earlier use of the sheet left them.
    void storeSettings(const PrintingFormatState &state)
    {
        // The settings holder follows the stored record while it lives: keep it for the test.
        if (!keepSettings.isActive())
            keepSettings = container().listen(localSettingsNProvider, [](const LocalSettings &) {});
        // Two steps have to finish: the write itself, and the provider picking up the new record.
        // Opening the sheet after only the first could still show the old settings. A failed
        // ASSERT here leaves this helper, not the calling test.
        testsupport::await(reg.settings.service->updateSettings(reg.settings.current().copyWith({.printingFormatState = state})));
        ASSERT_TRUE(waitFor([&] { return container().read(localSettingsNProvider).printingFormatState == state; }));
    }
    // When nothing has been stored yet, this reads as default settings, so the stored list is then
    // empty.
    PrintingFormatState stored() const { return reg.settings.current().printingFormatState.value_or(PrintingFormatState{}); }
    QList<PrintingItemState> storedList() const { return stored().itemsToPrintWithCount; }

    // The host is mounted on the first call only, so a later call opens another sheet on the same
    // host and ignores `width`. As in storeSettings, a failed ASSERT ends just this helper.
    void open(const Pairs &items, int width = 420)
    {
        if (!mounted) {
            mount(new QWidget, width, 900);
            mounted = true;
        }
        ItemPrintSheetAction(&host(), items).show();
        advance(400);
        // The action bar is the sign that the print page is on top. The time added afterwards lets
        // the opening settle before the test reads or taps anything.
        ASSERT_TRUE(waitFor([&] { return onTop<QWidget>("printingActionBar") != nullptr; }));
        advance(600);
    }
    void closeSheet()
    {
        sheet()->dismiss();
        advance(600);
    }
    // Searches the page on top only and afresh on each call, so rows of a covered page do not
    // count and no old pointers are kept.
    QList<COptionTile *> countRows() { return sheet()->currentPageView()->findChildren<COptionTile *>("printCountRow"); }
    // An unknown name gives an empty string, so a comparison with "1" fails instead of crashing.
    // The cast relies on the trailing widget of a count row being a TextSpanView.
    QString copiesOf(const QString &name)
    {
        for (COptionTile *row : countRows())
            if (row->title() == name)
                return static_cast<TextSpanView *>(row->trailing())->plainText();
        return {};
    }
    // The whole text must match; a view that merely contains it does not count.
    bool hasText(const QString &text)
    {
        const auto views = sheet()->currentPageView()->findChildren<TextSpanView *>();
        return std::any_of(views.begin(), views.end(), [&](TextSpanView *v) { return v->plainText() == text; });
    }
    // Gives null when the page has no such button, which tests use to check that a button is
    // absent.
    CButton *button(const QString &name) { return onTop<CButton>(name); }
    // Scrolls the page holding `widget` to its end.
    void scrollToEnd(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        // Climbs the parents to the nearest scroll view and stops there, so an outer scroll view
        // keeps its position. Without one, nothing scrolls.
        for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget())
            if (auto *scroll = qobject_cast<SegmentScrollView *>(up)) {
                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
                break;
            }
        advance(300);
    }

    // A printer connected by hand, as the discovery page leaves it.
    void connectPrinter()
    {
        // The connection is held in two places, the repository's flag and the device provider, and
        // both are set so that they agree.
        printerRepository->connectionFlag.add(true);
        container().notifier(connectedNiimbotDeviceProvider).setDevice(testsupport::printer("AA:01", "B1-1234"));
        advance(100);
    }

    // Tells open() that a host exists. A test that mounts its own host sets this to true before
    // anything calls open(), or its host would be mounted over.
    bool mounted = false;
    // Holds the listener from storeSettings for the life of the fixture; dropping it earlier would
    // let the settings provider go.
    foundation::ProviderSubscription keepSettings;
    std::shared_ptr<testsupport::FakeNiimbotRepository> printerRepository = std::make_shared<testsupport::FakeNiimbotRepository>();
};

TEST_F(PrintSheetTest, EachOpeningReplacesThePrintListAndCountsSurviveTheNumberPage)
{
    // The leftover entry with count 9 is there to be replaced: if opening merged the lists, "old"
    // would show up in the comparison below.
    storeSettings(PrintingFormatState{}.copyWith({.itemsPerPage = 8, .itemsToPrintWithCount = QList<PrintingItemState>{{.count = 9, .dbItemId = "old"}}}));
    open({{"drill", 1}, {"saw", 1}});
    ASSERT_TRUE(waitFor([&] { return storedList() == QList<PrintingItemState>{{1, "drill"}, {1, "saw"}}; }));
    ASSERT_TRUE(waitFor([&] { return countRows().size() == 2; }));
    scrollToEnd(onTop<QWidget>("pageLayoutPreview"));
    shoot("print-sheet-labels-pdf");

    // Three labels for the drill through the number page.
    for (COptionTile *row : countRows())
        if (row->title() == "Drill")
            tap(row);
    advance(400);
    ASSERT_EQ(pageIds(), QStringList({"item_printing_sheet_page", "number_selection_sheet"}));
    auto *hint = onTop<TextSpanView>("countHint");
    ASSERT_NE(hint, nullptr);
    // The hint still has the count the page was opened with, since the new count is set
    // afterwards.
    EXPECT_EQ(hint->plainText(), "Print 1 labels for Drill");
    // The number page's count is kept under its page id. Setting it there replaces operating the
    // number control, and the confirm button then hands it back.
    container().notifier(selectionCountSheetStateProvider(QString::fromLatin1(NumberSelectionSheetPage::pageId))).setCount(3);
    tap(onTop<SheetConfirmButton>()->button());
    ASSERT_TRUE(waitFor([&] { return pageIds() == QStringList{"item_printing_sheet_page"}; }));
    advance(600);
    // Only the drill's count changes; the saw keeps its 1 and the order stays the same.
    EXPECT_EQ(storedList(), (QList<PrintingItemState>{{3, "drill"}, {1, "saw"}}));
    EXPECT_EQ(copiesOf("Drill"), "3");
    EXPECT_EQ(copiesOf("Saw"), "1");
    setTexts(textsOf(AppLocale::cs));
    advance(100);
    scrollToEnd(onTop<QWidget>("pageLayoutPreview"));
    // 3 + 1 = 4 labels fit on one page of 8. Czech uses a separate plural form for 2 to 4, which
    // this count exercises.
    EXPECT_EQ(onTop<PageLayoutPreview>("pageLayoutPreview")->summaryText(), QStringLiteral("4 štítky -> 1 stránka"));
    shoot("print-sheet-labels-pdf-czech");
    // The language goes back to English for the second half of the test.
    setTexts(textsOf(AppLocale::en));

    // The next opening shows only its own items.
    closeSheet();
    open({{"saw", 1}});
    ASSERT_TRUE(waitFor([&] { return storedList() == QList<PrintingItemState>{{1, "saw"}}; }));
    ASSERT_TRUE(waitFor([&] { return countRows().size() == 1; }));
    // The second opening had one item, so the line for 2 items appears once. The sheet is still
    // open at this point, so only the first one has logged its closing.
    EXPECT_EQ(logged("Opening item print sheet for 2 items"), 1);
    EXPECT_EQ(logged("Closed item print sheet"), 1);
}

TEST_F(PrintSheetTest, TheButtonsFollowTheModeAndThePrinter)
{
    struct Case {
        const char *name;
        PrintMode mode;
        PrinterType printer;
        bool pdfButtons;
    };
    // The middle case shows that the mode decides before the printer type: a table gets the PDF
    // buttons even with the label printer stored.
    for (const Case &c : {Case{"labels to PDF", PrintMode::labels, PrinterType::pdf, true},
                          Case{"table with the label printer stored", PrintMode::table, PrinterType::niimbot, true},
                          Case{"labels to the label printer", PrintMode::labels, PrinterType::niimbot, false}}) {
        SCOPED_TRACE(c.name);
        storeSettings(PrintingFormatState{}.copyWith({.printMode = c.mode, .printerType = c.printer}));
        open({{"drill", 1}});
        // Comparing presence with the flag checks both directions, so the PDF buttons must also be
        // absent in the label printer case.
        EXPECT_EQ(button("showPreview") != nullptr, c.pdfButtons);
        EXPECT_EQ(button("saveToDevice") != nullptr, c.pdfButtons);
        CButton *print = button("printToNiimbot");
        EXPECT_EQ(print != nullptr, !c.pdfButtons);
        // No printer connected: the print button is there but does nothing.
        if (print) {
            EXPECT_TRUE(print->style().disabled);
        }
        EXPECT_EQ(onTop<QWidget>("niimbotBluetoothHint") != nullptr, !c.pdfButtons);
        // Labels per page matter only for labels laid out on a PDF page, so both conditions have
        // to hold.
        EXPECT_EQ(onTop<PrintingLabelsPerPageSection>() != nullptr, c.mode == PrintMode::labels && c.printer == PrinterType::pdf);
        // The table's preview shows once the items are read.
        if (c.mode == PrintMode::table)
            EXPECT_TRUE(waitFor([&] { return onTop<QWidget>("tablePreview") != nullptr; }));
        else
            EXPECT_EQ(onTop<QWidget>("tablePreview"), nullptr);
        // Closed on each pass, so the next case opens a new sheet with its own stored settings.
        closeSheet();
    }
}

TEST_F(PrintSheetTest, PrintEnablesWithAConnectedPrinterAndWaitsForARun)
{
    storeSettings(PrintingFormatState{}.copyWith({.printerType = PrinterType::niimbot}));
    open({{"drill", 2}});
    // This count is checked again at the end, where it must still be 1.
    EXPECT_EQ(printerRepository->resets, 1); // the automatic reconnection starts over
    EXPECT_TRUE(button("printToNiimbot")->style().disabled);
    // Bluetooth is supported here: the printer type is offered.
    EXPECT_NE(onTop<QWidget>("printerTypeSelector"), nullptr);

    connectPrinter();
    ASSERT_FALSE(button("printToNiimbot")->style().disabled);
    scrollToEnd(onTop<QWidget>("printingNiimbotConnection"));
    shoot("print-sheet-labels-niimbot");

    // While a run prints: "Printing" in place of the label, the button without action, the
    // progress in the connection section.
    container().notifier(niimbotPrintingStateProvider).setPrinting(true);
    container().notifier(niimbotPrintingProgressStateProvider).set({.index = 1, .total = 5, .itemName = "Drill"});
    advance(300);
    // Fetched again and not reused, as the state change may have built a new button.
    CButton *print = button("printToNiimbot");
    EXPECT_TRUE(print->style().disabled);
    ASSERT_NE(print->findChild<CAnimatedText *>(), nullptr);
    EXPECT_EQ(print->findChild<CAnimatedText *>()->text(), "Printing");
    scrollToEnd(onTop<QWidget>("printingNiimbotConnection"));
    shoot("print-sheet-printing");
    // Both states are put back, otherwise the button would stay disabled and the press below would
    // do nothing.
    container().notifier(niimbotPrintingStateProvider).setPrinting(false);
    container().notifier(niimbotPrintingProgressStateProvider).clear();
    advance(300);

    // A press prints the print list's labels, then says so; the mode switch keeps the one reset.
    tap(button("printToNiimbot"));
    ASSERT_TRUE(waitFor([&] { return flashBars().contains("Print complete"); })) << flashBars().join("|").toStdString();
    // The item was opened with a count of 2, so its code is printed twice.
    EXPECT_EQ(printerRepository->printed, QStringList({"DRILL-1", "DRILL-1"}));
    tap(onTop<QWidget>("printModeTable"));
    advance(300);
    EXPECT_EQ(printerRepository->resets, 1);
}

TEST_F(PrintSheetTest, OneFlashBarWhenTheConnectedPrinterGoesAway)
{
    open({{"drill", 1}});
    // A first value of not connected says nothing.
    printerRepository->connectionFlag.add(false);
    // Time passes before the check, so a bar that was wrongly raised would have had the chance to
    // appear.
    advance(300);
    EXPECT_FALSE(flashBars().contains("Printer disconnected"));

    printerRepository->connectionFlag.add(true);
    advance(100);
    // Two values of false follow one true. Only the first is a change, so the count below must be
    // 1 and not 2.
    printerRepository->connectionFlag.add(false);
    printerRepository->connectionFlag.add(false);
    advance(400);
    EXPECT_EQ(flashBars().count("Printer disconnected"), 1) << flashBars().join("|").toStdString();
}

TEST_F(PrintSheetTest, WhileAPdfActionRunsNeitherButtonActs)
{
    mount(new QWidget, 420, 200);
    // The save callback stores the setter it is given here, and the test calls it later to start
    // and end the running state by hand. No PDF has to be generated for that.
    std::optional<PrintingActionBar::RunningAction> running;
    int previews = 0;
    // Both callbacks capture local variables by reference, so the bar must not call them after
    // this test body returns.
    auto *bar = new PrintingActionBar([&](const PrintingActionBar::RunningAction &) { ++previews; },
                                      [&](const PrintingActionBar::RunningAction &cell) { running = cell; }, {});
    host().add(bar);
    settle();
    tap(bar->findChild<CButton *>("saveToDevice"));
    ASSERT_TRUE(running.has_value());
    (*running)(GeneratingAction::save);
    settle();
    auto *save = bar->findChild<CButton *>("saveToDevice");
    auto *preview = bar->findChild<CButton *>("showPreview");
    EXPECT_NE(save->findChild<CAnimatedText *>(), nullptr);
    EXPECT_EQ(save->findChild<CAnimatedText *>()->text(), "Generating...");
    EXPECT_EQ(preview->findChild<CAnimatedText *>(), nullptr);
    EXPECT_FALSE(preview->style().disabled); // keeps its look
    tap(preview);
    // The tap is dropped although the button does not look disabled: the running action blocks the
    // callback, not the style.
    EXPECT_EQ(previews, 0);

    (*running)(std::nullopt);
    settle();
    tap(bar->findChild<CButton *>("showPreview"));
    // Clearing the running action makes the same button work again, so the count goes from 0 to 1.
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(bar->findChild<CButton *>("saveToDevice")->labelText(), "Save to device");
}

TEST_F(PrintSheetTest, SquareLabelsWithTwentyFourStoredLightNoChip)
{
    // 24 is more than the 15 square labels a page holds, so the stored value cannot be used as it
    // stands.
    storeSettings(PrintingFormatState{}.copyWith({.labelSize = LabelSize::square, .itemsPerPage = 24}));
    open({{"drill", 2}, {"saw", 1}});
    ASSERT_TRUE(waitFor([&] { return onTop<PageLayoutPreview>("pageLayoutPreview") != nullptr; }));
    EXPECT_TRUE(hasText("Maximum: 15"));
    QList<int> values;
    int lit = 0;
    for (LabelsPerPageChip *chip : sheet()->currentPageView()->findChildren<LabelsPerPageChip *>()) {
        values << chip->value();
        // Adds 1 for a highlighted chip and 0 otherwise, so the sum is the number of lit chips.
        lit += chip->isHighlighted();
    }
    // Neither 24 nor the maximum of 15 is among the chips, which is why none is lit.
    EXPECT_EQ(values, QList<int>({1, 2, 4, 6, 8, 9, 12}));
    EXPECT_EQ(lit, 0);
    PageLayoutPreview *preview = onTop<PageLayoutPreview>("pageLayoutPreview");
    // The preview works with 15 and not the stored 24, and 2 + 1 = 3 labels fit on a single page.
    EXPECT_EQ(preview->slotsPerPage(), 15);
    EXPECT_EQ(preview->summaryText(), "3 labels -> 1 page");

    // A chip lights once tapped, and the stored value follows. (The tap builds the chips again:
    // the list found before it is not read after it.)
    const QList<LabelsPerPageChip *> chips = sheet()->currentPageView()->findChildren<LabelsPerPageChip *>();
    const auto four = std::find_if(chips.begin(), chips.end(), [](LabelsPerPageChip *chip) { return chip->value() == 4; });
    // Checked before the iterator is dereferenced, since find_if returns end() when no chip has
    // the value 4.
    ASSERT_NE(four, chips.end());
    tap(*four);
    ASSERT_TRUE(waitFor([&] { return stored().itemsPerPage == 4; }));
    advance(100);
    // The new value of 4 is below the maximum, so the preview takes it unchanged.
    EXPECT_EQ(onTop<PageLayoutPreview>("pageLayoutPreview")->slotsPerPage(), 4);
}

TEST_F(PrintSheetTest, AnEmptyPrintListSelectsNoItem)
{
    open({});
    advance(300);
    // An opening without items still writes the print list, here as an empty one, and the page has
    // to cope with having no item to show.
    EXPECT_TRUE(storedList().isEmpty());
    EXPECT_TRUE(countRows().isEmpty());
    // The label preview and the page layout preview say there is nothing to preview.
    EXPECT_EQ(sheet()->currentPageView()->findChildren<QWidget *>("noItemsToPreview").size(), 2);
    EXPECT_TRUE(sheet()->currentPageView()->findChildren<QWidget *>("selectedItemTile").isEmpty());
    auto *card = onTop<CCard>("printingSelectedItems");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->header()->accessibleName(), "Selected items (0)");
}

TEST_F(PrintSheetTest, TheTableModeShowsThreeRowsAndTheRest)
{
    // Two extra boxes beside the drill and the saw make four items, one more than the three rows
    // of the preview.
    for (int i = 1; i <= 2; ++i)
        addItem(QStringLiteral("box%1").arg(i), QStringLiteral("Box %1").arg(i), 1, "independent", "", "2026-01-01T00:00:00.000Z");
    storeSettings(PrintingFormatState{}.copyWith({.printMode = PrintMode::table}));
    open({{"drill", 1}, {"saw", 1}, {"box1", 1}, {"box2", 1}});
    // Waits for the preview because it appears only after the items have been read. The rows
    // themselves are not asserted here.
    ASSERT_TRUE(waitFor([&] { return onTop<QWidget>("tablePreview") != nullptr; }));
    scrollToEnd(onTop<QWidget>("tablePreview"));
    shoot("print-sheet-table");
}

TEST_F(PrintSheetTest, TheInfoButtonExplainsLabelPrinting)
{
    open({{"drill", 1}});
    tap(onTop<QWidget>("printingExplanationButton"));
    advance(600);
    // The explanation is pushed on top of the print page, which stays in the stack beneath it.
    ASSERT_EQ(pageIds(), QStringList({"item_printing_sheet_page", "printing_explanation_sheet_page"}));
    EXPECT_TRUE(hasText("When is printing useful?"));
    shoot("printing-explanation");
}

TEST_F(PrintSheetTest, TheEditAndGroupSheetsPushThePrintPageForTheirItems)
{
    mount(new QWidget, 420, 900);
    // Set by hand because this test mounts its own host and does not go through open().
    mounted = true;
    EditItemSheetAction(&host(), "drill").show();
    advance(400);
    ASSERT_TRUE(waitFor([&] { return onTop<QWidget>("print") != nullptr; }));
    advance(800);
    tap(onTop<QWidget>("print"));
    advance(600);
    // Printing from the edit sheet adds a page to the same sheet instead of opening a second one,
    // so the edit page is still listed first.
    ASSERT_EQ(pageIds(), QStringList({"items_edit_sheet_page_id", "item_printing_sheet_page"}));
    ASSERT_TRUE(waitFor([&] { return storedList() == QList<PrintingItemState>{{1, "drill"}}; }));
    // Dismisses the whole sheet with both of its pages, which clears the way for the group sheet.
    closeSheet();

    // Every selected item once, newest change first.
    GroupSheetAction(&host(), {"saw", "drill"}).show();
    advance(400);
    ASSERT_TRUE(waitFor([&] { return onTop<QWidget>("printItems") != nullptr; }));
    advance(800);
    tap(onTop<QWidget>("printItems"));
    advance(600);
    ASSERT_EQ(pageIds(), QStringList({"group_actions_sheet", "item_printing_sheet_page"}));
    // The ids were given as saw, drill but are stored as drill, saw: the order comes from the
    // items and not from the selection. Each starts with a count of 1.
    ASSERT_TRUE(waitFor([&] { return storedList() == QList<PrintingItemState>{{1, "drill"}, {1, "saw"}}; }));
    ASSERT_TRUE(waitFor([&] { return countRows().size() == 2; }));
}

TEST_F(PrintSheetTest, TheNavigationFlowStartsWithTheItemsToChoose)
{
    mount(new QWidget, 420, 900);
    PrintItemsSheetAction(&host()).show();
    advance(1000);
    ASSERT_NE(sheet(), nullptr);
    // This flow begins without items, so the selection page comes first and no print page is in
    // the stack yet.
    EXPECT_EQ(pageIds(), QStringList({"items_selection_sheet_page"}));
    EXPECT_EQ(logged("Opening print items sheet"), 1);
    EXPECT_TRUE(hasText("Choose items to print"));
}

} // namespace
