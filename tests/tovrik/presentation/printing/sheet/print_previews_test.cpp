/*
 * Checks the previews that show how a print will look, and the watch that reports a lost printer.
 * Column, cell, slot and row-count checks call static helpers directly with known numbers, while
 * the page layout is also mounted as a widget so that its summary, slot count and page rectangle
 * can be read back. The watch needs no screen and is fed plain lists of connection values.
 */
#include "tovrik/domain/printing/label_grid_calculator.h"
#include "tovrik/domain/states/printing_format_state.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/printing/sections/page_layout_preview.h"
#include "tovrik/presentation/printing/sections/printing_printer_status.h"
#include "tovrik/presentation/printing/sections/table_preview_widget.h"

#include "../printing_samples.h"
#include "support/screen/screen_test.h"

using namespace tovrik;
using namespace testsupport;

namespace {

class PrintPreviewsTest : public ScreenTest {
protected:
    // The English texts are set before a test body mounts its first widget, because the expected
    // summaries are compared word for word.
    PrintPreviewsTest() { setTexts(tovrik_ui::TextTable::of(AppLocale(AppLocale::en).buildSync(), QStringLiteral("en"))); }

    PageLayoutPreview *preview(LabelSize size, int perPage, int total, PrintingFormatState settings = {})
    {
        return mount(new PageLayoutPreview(size, perPage, total, settings), 360);
    }
};

// Returns positions and not just a number, so a test can check which slots are filled as well as
// how many.
QList<int> filled(const QList<PageLayoutLabelGrid::Slot> &grid)
{
    QList<int> indexes;
    for (int i = 0; i < grid.size(); ++i)
        if (grid[i].filled)
            indexes << i;
    return indexes;
}

TEST_F(PrintPreviewsTest, PageLayoutSummaryAndSlots)
{
    struct Case {
        LabelSize size;
        int perPage, total;
        QString summary;
        int grid;
        int filledSlots;
    };
    // The page count rounds up: 12 labels at 8 a page need 2 pages. The grid stands for one page,
    // so it fills min(total, slots) places, which is 8 for 12 labels and 3 for 3. With no labels
    // the summary is empty but the 4 slots remain.
    const QList<Case> cases{
        {LabelSize::medium, 8, 12, "12 labels -> 2 pages", 8, 8},
        {LabelSize::medium, 8, 3, "3 labels -> 1 page", 8, 3},
        {LabelSize::medium, 1, 1, "1 label -> 1 page", 1, 1},
        // Above what the square size holds: pages of 15 grid, and the page count with 15.
        {LabelSize::square, 24, 24, "24 labels -> 2 pages", 15, 15},
        {LabelSize::small, 4, 0, "", 4, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.summary.toStdString());
        PageLayoutPreview *page = preview(c.size, c.perPage, c.total);
        EXPECT_EQ(page->summaryText(), c.summary);
        EXPECT_EQ(page->slotsPerPage(), c.grid);
        EXPECT_EQ(filled(PageLayoutLabelGrid::layoutSlots(page->layout(), page->slotsPerPage(), c.total)).size(), c.filledSlots);
    }
    // The A4 page 280 high is 197.98 wide, centred.
    PageLayoutPreview *page = preview(LabelSize::medium, 8, 12);
    // The width follows from the height by the A4 ratio: 280 * 210 / 297 is about 197.98.
    EXPECT_NEAR(page->pageRect().width(), 197.98, 0.01);
    EXPECT_EQ(page->pageRect().height(), 280);
}

TEST_F(PrintPreviewsTest, ALastShortRowIsCentredBetweenTheMargins)
{
    // Eight slots in 3 columns make rows of 3, 3 and 2, so slot 3 opens the second row and slots 6
    // and 7 form the short one.
    const LabelGridLayout layout = labelGridCalculator.calculateLayout(LabelSize::medium); // 3 columns
    const auto grid = PageLayoutLabelGrid::layoutSlots(layout, 8, 3);
    ASSERT_EQ(grid.size(), 8);
    EXPECT_EQ(filled(grid), QList<int>({0, 1, 2}));
    // Rows from the top margin, 14.15 apart.
    EXPECT_DOUBLE_EQ(grid[0].rect.top(), 28.3);
    // Top margin, one label height and one gap: 28.3 + 84.9 + 14.15 = 127.35.
    EXPECT_DOUBLE_EQ(grid[3].rect.top(), 28.3 + 84.9 + 14.15);
    // The third row holds two grid, centred: equal room on both sides.
    const double left = grid[6].rect.left();
    const double right = LabelGridCalculator::pageWidthPx - grid[7].rect.right();
    EXPECT_NEAR(left, right, 1e-9);
    // A full row has equal side margins too. The tolerance absorbs rounding, since the two sides
    // are reached by different sums.
    EXPECT_NEAR(grid[0].rect.left(), LabelGridCalculator::pageWidthPx - grid[2].rect.right(), 1e-9);
}

TEST_F(PrintPreviewsTest, TablePreviewColumnsCellsAndMoreRows)
{
    const TranslationsPtr texts = AppLocale(AppLocale::en).buildSync();
    // `t` refers to the object that `texts` points to, so `texts` has to stay in scope as long as
    // `t` is used.
    const Translations &t = *texts;
    // The odd one-letter headers show which ones the preview takes over. "x" and "y" never come
    // back: the ID and expiration columns are expected as "ID" and "Exp." instead.
    TableColumnHeaders headers{.id = "x", .name = t.columnName(), .description = "D", .location = "L", .type = "T", .tags = "G",
                               .count = "Q", .expiration = "y", .notes = "N"};
    ItemWithLabels item = withLabels(printedItem("a", "Drill", "TOV-0001"));
    // Built from local parts, so the expected "05.03.25" does not depend on the time zone of the
    // machine.
    item.item.expirationDate = foundation::DateTime::fromLocalParts(2025, 3, 5);
    item.item.count = 7;
    item.location = printedLabel("Shed", LabelType::location);
    item.tags = {printedLabel("Red", LabelType::tag), printedLabel("Blue", LabelType::tag)};

    // The default columns: location, type and notes.
    const TableExportColumnConfig defaults;
    QStringList names;
    for (const auto &column : TablePreviewWidget::columns(defaults, headers))
        names << QStringLiteral("%1:%2").arg(column.header).arg(column.width);
    EXPECT_EQ(names, QStringList({"ID:50", "Name:80", "L:80", "T:80", "N:100"}));
    // A column without a value still yields an empty string, which keeps the cells lined up with
    // the headers.
    EXPECT_EQ(TablePreviewWidget::cells(item, defaults), QStringList({"TOV-0001", "Drill", "Shed", "", ""}));

    // Seven switched columns plus ID and name, which have no switch, make the 9 expected below.
    const TableExportColumnConfig all{true, true, true, true, true, true, true};
    EXPECT_EQ(TablePreviewWidget::columns(all, headers).size(), 9);
    EXPECT_EQ(TablePreviewWidget::columns(all, headers)[7].header, "Exp.");
    EXPECT_EQ(TablePreviewWidget::cells(item, all), QStringList({"TOV-0001", "Drill", "", "Shed", "", "Red, Blue", "7", "05.03.25", ""}));

    // The first number is the total and the second the rows shown: 4 - 3 leaves 1, and the word
    // turns plural from 2.
    EXPECT_EQ(TablePreviewWidget::moreRowsText(4, 3), "... +1 more row");
    EXPECT_EQ(TablePreviewWidget::moreRowsText(5, 3), "... +2 more rows");
    EXPECT_EQ(TablePreviewWidget::moreRowsText(3, 3), "");
}

TEST(PrinterDisconnectWatchTest, OneBarWhenAConnectedPrinterGoesAway)
{
    using V = foundation::AsyncValue<bool>;
    const auto failed = V::error(std::make_exception_ptr(std::runtime_error("gone")));
    struct Case {
        const char *name;
        QList<V> values;
        QList<bool> bars;
    };
    // Only a change from connected to not connected counts. Loading or a failure in between gives
    // no bar itself and does not wipe out the earlier connection, and a repeated false stays
    // silent.
    const QList<Case> cases{
        {"first value not connected", {V::data(false)}, {false}},
        {"connected then not", {V::data(true), V::data(false), V::data(false)}, {false, true, false}},
        {"carried through loading", {V::data(true), V::loading(true), V::data(false)}, {false, false, true}},
        {"carried through a failure", {V::data(true), failed, V::data(false)}, {false, false, true}},
        {"reconnected and lost again", {V::data(true), V::data(false), V::data(true), V::data(false)}, {false, true, false, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The watch remembers earlier values, so each case starts with a new one.
        PrinterDisconnectWatch watch;
        QList<bool> bars;
        for (const V &value : c.values)
            bars << watch.disconnected(value);
        EXPECT_EQ(bars, c.bars);
    }
}

} // namespace
