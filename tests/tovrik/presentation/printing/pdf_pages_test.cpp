/*
 * Checks how items are spread over label and table pages, without writing a PDF. The static
 * pagesFor() of each generator answers a list of shared page pointers, which are cast to their
 * concrete page type so that labels, rows and footers can be read directly. The raw pointers from
 * those casts are valid only while some list still holds the pages. Positions are checked apart
 * from the pages, through the static rectangle functions and the cell layout, in the units of kA4.
 * The last test covers the text layout, which must stay cheap for huge texts.
 */
#include "printing_samples.h"

#include "tovrik/domain/printing/label_grid_calculator.h"
#include "tovrik/presentation/printing/pdf/grid_label_page.h"
#include "tovrik/presentation/printing/pdf/item_label_page.h"
#include "tovrik/presentation/printing/pdf/page_text.h"
#include "tovrik/presentation/printing/pdf/pdf_label_generator_impl.h"
#include "tovrik/presentation/printing/pdf/pdf_table_generator_impl.h"
#include "tovrik/presentation/printing/pdf/table_export_cells.h"
#include "tovrik/presentation/printing/pdf/table_export_page.h"

#include <gtest/gtest.h>

using namespace tovrik;
using namespace testsupport;

namespace {

// Keeps one entry per page, in order. A page of another type becomes null, so callers assert on
// the pointer before using it.
QList<const GridLabelPage *> gridPages(const QList<pagepress::BlankPagePtr> &pages)
{
    QList<const GridLabelPage *> grids;
    for (const auto &page : pages)
        grids.append(dynamic_cast<const GridLabelPage *>(page.get()));
    return grids;
}

TEST(LabelPagesTest, ThirtyThreeLabelsAtThirtyTwoPerPageMakeTwoPagesTheLastLabelCentredInTheFirstRow)
{
    // The pages live as long as the list the generator answers.
    const QList<pagepress::BlankPagePtr> made = PdfLabelGeneratorImpl::pagesFor(labelsState(LabelSize::small, 32), numberedItems(33));
    const auto pages = gridPages(made);
    ASSERT_EQ(pages.size(), 2);
    ASSERT_TRUE(pages[0] && pages[1]);
    EXPECT_EQ(pages[0]->labels().size(), 32);
    ASSERT_EQ(pages[1]->labels().size(), 1);
    EXPECT_EQ(pages[1]->labels()[0].itemCode, "TOV-0033");

    const LabelGridLayout layout = labelGridCalculator.calculateLayout(LabelSize::small);
    // One label on a page meant for 32: it is centred across the page but stays at the top margin,
    // not in the middle of the sheet.
    const QList<QRectF> one = GridLabelPage::labelRects(layout, 1, 32, kA4);
    ASSERT_EQ(one.size(), 1);
    EXPECT_NEAR(one[0].center().x(), kA4.width() / 2, 1e-9);
    EXPECT_NEAR(one[0].top(), 28.3, 1e-9);
    // A full page: 8 rows of 4, the last row ending inside the bottom margin.
    const QList<QRectF> full = GridLabelPage::labelRects(layout, 32, 32, kA4);
    ASSERT_EQ(full.size(), 32);
    // Eight labels of 84.9 with seven gaps of 14.15 between them, starting at 28.3, end at 806.55.
    EXPECT_NEAR(full.last().bottom(), 28.3 + 8 * 84.9 + 7 * 14.15, 1e-9);
    EXPECT_LE(full.last().bottom(), kA4.height() - 28.3);
    // The space left of the first column equals the space right of the fourth, so a full row is
    // centred too.
    EXPECT_NEAR(full[0].left(), kA4.width() - full[3].right(), 1e-9);
}

// The number of labels is the sum over all listed items, where an item without an entry counts
// once and a count of 0 leaves it out. That sum is then cut into pages.
TEST(LabelPagesTest, CopiesLabelsPerPageAndTheSizesMaximumDecideThePages)
{
    const QList<ItemWithLabels> items = numberedItems(3);
    struct Case {
        const char *what;
        PrintingFormatState state;
        QList<int> labelsPerPage; // labels on each page, in page order
        QStringList codes;        // every label's code, in order
    };
    // The first case has 3 + 1 + 1 = 5 labels, with i2 printed once in its place between the
    // others. In the last, 1 + 20 + 1 = 22 labels are asked for at 32 per page, but a page holds
    // at most 15 square ones, so there are pages of 15 and 7.
    const QList<Case> cases{
        {"copies 3 and a missing entry", labelsState(LabelSize::medium, 24, {{.count = 3, .dbItemId = "i1"}, {.count = 1, .dbItemId = "i3"}}),
         {5},
         {"TOV-0001", "TOV-0001", "TOV-0001", "TOV-0002", "TOV-0003"}},
        {"a count of 0 prints nothing of the item", labelsState(LabelSize::medium, 24, {{.count = 0, .dbItemId = "i2"}}), {2},
         {"TOV-0001", "TOV-0003"}},
        {"32 per page with the square size gives pages of 15", labelsState(LabelSize::square, 32, {{.count = 20, .dbItemId = "i2"}}),
         {15, 7},
         {}},
    };
    for (const Case &c : cases) {
        const QList<pagepress::BlankPagePtr> made = PdfLabelGeneratorImpl::pagesFor(c.state, items);
        const auto pages = gridPages(made);
        QList<int> perPage;
        QStringList codes;
        for (const GridLabelPage *page : pages) {
            // A page that isn't a grid page comes as null here, and the case ends before it is
            // used.
            ASSERT_TRUE(page) << c.what;
            perPage.append(page->labels().size());
            for (const LabelData &label : page->labels())
                codes.append(label.itemCode);
        }
        EXPECT_EQ(perPage, c.labelsPerPage) << c.what;
        // An empty list of codes means the case checks only the page sizes.
        if (!c.codes.isEmpty()) {
            EXPECT_EQ(codes, c.codes) << c.what;
        }
    }
}

TEST(LabelPagesTest, OneLabelPerPageRepeatsOnePageViewPerCopyAtThePagesCentre)
{
    // Two copies of i1, none of i2 and one of i3, which has no entry, make three pages.
    const auto pages = PdfLabelGeneratorImpl::pagesFor(
        labelsState(LabelSize::square, 1, {{.count = 2, .dbItemId = "i1"}, {.count = 0, .dbItemId = "i2"}}), numberedItems(3));
    ASSERT_EQ(pages.size(), 3);
    // Both copies are the same page object, not two equal ones, so a change to one would show on
    // the other.
    EXPECT_EQ(pages[0], pages[1]);
    const auto *third = dynamic_cast<const ItemLabelPage *>(pages[2].get());
    ASSERT_TRUE(third);
    EXPECT_EQ(third->content().itemCode, "TOV-0003");
    const QRectF rect = ItemLabelPage::labelRect(LabelSize::square, kA4);
    EXPECT_NEAR(rect.width(), 141.5, 1e-9);
    EXPECT_EQ(rect.center(), QPointF(kA4.width() / 2, kA4.height() / 2));
}

TEST(LabelPagesTest, LabelsShowTheFieldsTheSwitchesChoose)
{
    ItemWithLabels item = withLabels(printedItem("i1", "Drill", "D-1").copyWith(
        {.description = QString("Cordless"), .expirationDate = foundation::DateTime::fromLocalParts(2025, 3, 5)}));
    const LabelData label = LabelData::fromItem(item);
    // Name and item id are shown by default, while description and expiration have to be switched
    // on. The settings below, which only switch off the first two, therefore show nothing.
    const PrintingFormatState all = PrintingFormatState{}.copyWith({.showDescription = true, .showExpiration = true});
    EXPECT_EQ(label.contentFor(all, "en"), (ItemLabelContent{"D-1", QString("Drill"), QString("Cordless"), QString("3/5/2025"), true}));
    EXPECT_EQ(label.contentFor(all, "cs").expiration, QString("5. 3. 2025"));
    // The code stays in the content even when its text is hidden, because the QR code is drawn
    // from it; only the flag for the text turns false.
    const PrintingFormatState none = PrintingFormatState{}.copyWith({.showName = false, .showItemId = false});
    EXPECT_EQ(label.contentFor(none, "en"), (ItemLabelContent{"D-1", std::nullopt, std::nullopt, std::nullopt, false}));
}

// 17 items fill a page of 16 and leave one for the next. An empty list still gives one page, with
// a footer and no rows.
TEST(TablePagesTest, SeventeenItemsMakeTwoPagesOfSixteenAndOneNoItemsOnePage)
{
    EXPECT_EQ(TableExportPage::rowsPerPage(), 16);
    // The pages are kept alive by `kept`: the list the generator answers goes at the end of the call.
    QList<pagepress::BlankPagePtr> kept;
    const auto pagesOf = [&kept](int count) {
        QList<const TableExportPage *> pages;
        for (const auto &page : PdfTableGeneratorImpl::pagesFor({}, {}, numberedItems(count))) {
            kept.append(page);
            pages.append(dynamic_cast<const TableExportPage *>(page.get()));
        }
        return pages;
    };
    const auto two = pagesOf(17);
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[0]->rows().size(), 16);
    EXPECT_EQ(two[0]->footerText(), "Page 1 of 2");
    ASSERT_EQ(two[1]->rows().size(), 1);
    EXPECT_EQ(two[1]->rows()[0].itemCode, "TOV-0017");
    EXPECT_EQ(two[1]->footerText(), "Page 2 of 2");
    const auto none = pagesOf(0);
    ASSERT_EQ(none.size(), 1);
    EXPECT_TRUE(none[0]->rows().isEmpty());
    EXPECT_EQ(none[0]->footerText(), "Page 1 of 1");
}

TEST(TablePagesTest, RowsTakeTheItemsValuesWithEmptyCellsForWhatIsAbsent)
{
    // The time is late in the evening on purpose of the check: the cell must show the local day, 5
    // March, while a change to UTC would give 6 March in zones west of Greenwich.
    ItemWithLabels full = withLabels(printedItem("i1", "Drill", "D-1").copyWith(
        {.count = 12, .expirationDate = foundation::DateTime::fromLocalParts(2025, 3, 5, 23, 30)}));
    full.location = printedLabel("Kitchen", LabelType::location);
    full.type = printedLabel("Tools", LabelType::type);
    full.tags = {printedLabel("a", LabelType::tag), printedLabel("b", LabelType::tag)};
    const TableRowData row = TableRowData::fromItem(full);
    EXPECT_EQ(row, (TableRowData{"D-1", "Drill", std::nullopt, QString("Kitchen"), QString("Tools"), QString("a, b"), 12, QString("05.03.25")}));
    // The sample item's count is 1, so that cell is filled; the optional values that are absent
    // stay empty rather than becoming empty strings.
    EXPECT_EQ(TableRowData::fromItem(withLabels(printedItem("i2", "Bare", "B-2"))),
              (TableRowData{"B-2", "Bare", std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1, std::nullopt}));
    // A count beyond an int's range is printed whole.
    EXPECT_EQ(TableRowData::fromItem(withLabels(printedItem("i3", "Screws", "S-3").copyWith({.count = 5'000'000'000})))
                  .count,
              5'000'000'000);
}

TEST(TablePagesTest, CellsFollowTheColumnConfigurationAndShareTheWidthAfterTheFixedCells)
{
    using Kind = TableExportCell::Kind;
    const TableRowTexts texts{"ID1", "Name", "Desc", "Loc", "Type", "Tags", "3", "05.03.25", ""};
    const TableExportColumnConfig allOff{false, false, false, false, false, false, false};
    // The id and the name remain even with each column switched off. The id has a fixed width of
    // 70, while the 2 of the name is a share of the free width and not a length.
    const QList<TableExportCell> minimal = buildTableCells(allOff, false, texts);
    EXPECT_EQ(minimal, (QList<TableExportCell>{{Kind::id, "ID1", 70, false}, {Kind::flex, "Name", 2, false}}));

    const TableExportColumnConfig allOn{true, true, true, true, true, true, true};
    // With the second argument true a ninth cell is added at the end. It is kept although its text
    // is empty.
    const QList<TableExportCell> every = buildTableCells(allOn, true, texts);
    QStringList order;
    for (const TableExportCell &cell : every)
        order.append(cell.text);
    EXPECT_EQ(order, QStringList({"ID1", "Name", "Desc", "Loc", "Type", "Tags", "3", "05.03.25", ""}));
    EXPECT_EQ(every[6].kind, Kind::fixed);
    EXPECT_EQ(every[7].width, 65);
    EXPECT_EQ(every[8].width, 3);

    // 70 + 40 + 65 fixed; the flex factors 2 × 5 + 3 share the remaining 370 of 545.
    const QList<QRectF> rects = layoutTableCells(every, QRectF(24, 0, 545, 32));
    EXPECT_NEAR(rects[0].width(), 70, 1e-9);
    EXPECT_NEAR(rects[1].width(), 370.0 * 2 / 13, 1e-9);
    EXPECT_NEAR(rects[8].width(), 370.0 * 3 / 13, 1e-9);
    // The cells start at the rectangle's left edge and fill it exactly: 24 + 545 = 569.
    EXPECT_NEAR(rects.last().right(), 569, 1e-9);
}

} // namespace

// A description of a megabyte (imported, without a blank or of words) in a label or a table cell
// is laid out only as far as its lines reach: its first lines, the last cut with "…", at once,
// however many sizes the cell tries.
TEST(PageTextTest, AMegabyteIsLaidOutOnlyAsFarAsItsLinesReach)
{
    const PageTextStyle style{.size = 10, .maxLines = 3};
    // The first text offers no place to break a line, so it must be cut inside the word. The
    // second repeats a sentence of 31 characters 33825 times, just under a megabyte, and breaks
    // between words.
    for (const QString &huge : {QString(1 << 20, QLatin1Char('x')), QStringLiteral("Spare batteries in the drawer. ").repeated((1 << 20) / 31)}) {
        // Only the first characters go into the trace, or a failure would print the whole
        // megabyte.
        SCOPED_TRACE(huge.left(8).toStdString());
        const PageTextBlock block(huge, style, 200);
        EXPECT_FALSE(block.fits());
        ASSERT_EQ(block.lines().size(), 3);
        // 600 characters already overflow three lines of this width, so both texts must give the
        // same lines if nothing after the cut matters.
        EXPECT_EQ(block.lines(), PageTextBlock(huge.first(600), style, 200).lines());
        EXPECT_TRUE(block.lines().last().endsWith(QChar(0x2026)));
        // Here the height is the limit: the text may be set smaller, but it must keep at least one
        // line and stay within 30.
        const PageTextBlock fitted = fitPageText(huge, style, 200, 30);
        EXPECT_FALSE(fitted.lines().isEmpty());
        EXPECT_LE(fitted.height(), 30);
    }
}
