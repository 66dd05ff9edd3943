/*
 * Lays out one page of the item table as a widget that paints itself. createPageContent turns the
 * page's rows and headers into cells with one shared configuration, which keeps the columns
 * aligned, and hands them to a canvas that paints from the top down and sets the footer from the
 * bottom up. The canvas does not check that the rows fit, so a page must be given at most
 * rowsPerPage() of them.
 */
#include "tovrik/presentation/printing/pdf/table_export_page.h"

#include "tovrik/domain/printing/label_grid_calculator.h"
#include "tovrik/presentation/printing/pdf/page_canvas.h"
#include "tovrik/presentation/printing/pdf/page_colors.h"
#include "tovrik/presentation/printing/pdf/table_export_cells.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tovrik {

namespace {

const PageTextStyle kFooter{.family = PageTextStyle::Family::nunito, .size = 8, .bold = false, .color = pageColors.footer, .maxLines = 1};

// The id and expiration titles are fixed here; the fields of the same names in `headers` are not
// read.
TableRowTexts headerTexts(const TableColumnHeaders &headers)
{
    return TableRowTexts{.id = QStringLiteral("ID"), .name = headers.name, .description = headers.description,
                         .location = headers.location, .type = headers.type, .tags = headers.tags, .count = headers.count,
                         .expiration = QStringLiteral("Exp."), .notes = headers.notes};
}

// Absent values become empty texts, for which paintTableRow draws just the borders. The notes cell
// is empty in every data row.
TableRowTexts rowTexts(const TableRowData &row)
{
    return TableRowTexts{.id = row.itemCode, .name = row.name, .description = row.description.value_or(QString()),
                         .location = row.location.value_or(QString()), .type = row.type.value_or(QString()),
                         .tags = row.tags.value_or(QString()), .count = QString::number(row.count),
                         .expiration = row.expiration.value_or(QString()), .notes = QString()};
}

class TableExportCanvas final : public PageCanvas {
public:
    TableExportCanvas(QList<TableExportCell> header, QList<QList<TableExportCell>> rows, QString footer)
        : PageCanvas(QSizeF(LabelGridCalculator::pageWidthPx, LabelGridCalculator::pageHeightPx)), m_header(std::move(header)),
          m_rows(std::move(rows)), m_footer(std::move(footer))
    {
    }

protected:
    void paintPage(QPainter &painter, const QSizeF &page) const override
    {
        const double padding = TableExportPage::pagePadding;
        const double left = padding;
        const double width = page.width() - 2 * padding;
        // The header takes 24 to 56 and the first data row starts at 56; sixteen rows end at 56 +
        // 16 × 44 = 760.
        double y = padding;
        paintTableRow(painter, m_header, QRectF(left, y, width, TableExportPage::headerHeight), true);
        y += TableExportPage::headerHeight;
        for (const QList<TableExportCell> &row : m_rows) {
            paintTableRow(painter, row, QRectF(left, y, width, TableExportPage::rowHeight), false);
            y += TableExportPage::rowHeight;
        }
        const PageTextBlock footer(m_footer, kFooter, width);
        // The block is painted from its left edge, so centring needs the measured line: 60 wide in
        // a width of 500 starts 220 in. value(0) gives an empty text when there is no line.
        const double lineWidth = QFontMetricsF(kFooter.font()).horizontalAdvance(footer.lines().value(0));
        footer.paint(painter, QPointF(left + (width - lineWidth) / 2, page.height() - padding - footer.height()));
    }

private:
    QList<TableExportCell> m_header;
    QList<QList<TableExportCell>> m_rows;
    QString m_footer;
};

} // namespace

int TableExportPage::rowsPerPage()
{
    // Rounding down keeps a row that fits in part out of the footer's reserve: 728.51 / 44 is
    // 16.56, so 16 rows are used and 24.51 stays free.
    return static_cast<int>(std::floor((LabelGridCalculator::pageHeightPx - 2 * pagePadding - headerHeight - footerReserve) / rowHeight));
}

// The page number is printed as given, so it has to count from 1.
QString TableExportPage::footerText() const { return QStringLiteral("Page %1 of %2").arg(m_pageNumber).arg(m_pageCount); }

std::unique_ptr<QWidget> TableExportPage::createPageContent(const pagepress::PageContext &) const
{
    QList<QList<TableExportCell>> rows;
    for (const TableRowData &row : m_rows)
        rows.append(buildTableCells(m_config, false, rowTexts(row)));
    return std::make_unique<TableExportCanvas>(buildTableCells(m_config, true, headerTexts(m_headers)), std::move(rows), footerText());
}

} // namespace tovrik
