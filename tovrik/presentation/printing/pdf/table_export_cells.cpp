/*
 * Turns the texts of one table row into cells, divides the row's width among them and paints them
 * with their borders. buildTableCells picks the columns; paintTableRow then has layoutTableCells
 * place them and style() choose the font of each text. Positions depend on the cells' kinds and
 * widths and on the row rectangle, so header and data rows line up when they share a
 * configuration, left edge and width.
 */
#include "tovrik/presentation/printing/pdf/table_export_cells.h"

#include "tovrik/presentation/printing/pdf/page_colors.h"

#include <QPainter>

namespace tovrik {

PageTextStyle TableExportCell::style() const
{
    PageTextStyle style{.family = PageTextStyle::Family::nunito, .size = 9, .bold = header, .color = pageColors.text, .maxLines = 2};
    if (kind != Kind::flex)
        style.family = PageTextStyle::Family::monospace;
    if (kind == Kind::id && !header)
        style.size = 6;
    return style;
}

QList<TableExportCell> buildTableCells(const TableExportColumnConfig &config, bool header, const TableRowTexts &texts)
{
    using Kind = TableExportCell::Kind;
    // The third value is a fixed width for id and fixed cells, but a share factor for flex cells.
    // The order of the appends is the column order on paper.
    QList<TableExportCell> cells{{Kind::id, texts.id, 70, header}, {Kind::flex, texts.name, 2, header}};
    if (config.showDescription)
        cells.append({Kind::flex, texts.description, 2, header});
    if (config.showLocation)
        cells.append({Kind::flex, texts.location, 2, header});
    if (config.showType)
        cells.append({Kind::flex, texts.type, 2, header});
    if (config.showTags)
        cells.append({Kind::flex, texts.tags, 2, header});
    if (config.showCount)
        cells.append({Kind::fixed, texts.count, 40, header});
    if (config.showExpiration)
        cells.append({Kind::fixed, texts.expiration, 65, header});
    if (config.showNoteColumn)
        cells.append({Kind::flex, texts.notes, 3, header});
    return cells;
}

QList<QRectF> layoutTableCells(const QList<TableExportCell> &cells, const QRectF &row)
{
    double fixed = 0;
    double flex = 0;
    for (const TableExportCell &cell : cells)
        (cell.kind == TableExportCell::Kind::flex ? flex : fixed) += cell.width;
    // With every column shown in a row 500 wide, the fixed cells take 70 + 40 + 65 = 175 and the
    // factors add up to 13, so one factor is worth 325 / 13 = 25: the name gets 50 and the notes
    // 75. Fixed cells wider than the row leave the flex cells a width of 0.
    const double perFlex = flex > 0 ? std::max(0.0, row.width() - fixed) / flex : 0;
    QList<QRectF> rects;
    double x = row.left();
    for (const TableExportCell &cell : cells) {
        const double width = cell.kind == TableExportCell::Kind::flex ? cell.width * perFlex : cell.width;
        rects.append(QRectF(x, row.top(), width, row.height()));
        x += width;
    }
    return rects;
}

void paintTableRow(QPainter &painter, const QList<TableExportCell> &cells, const QRectF &row, bool header)
{
    painter.save();
    // A stroke is centred on its line, so the borders move inwards by half their width to stay
    // inside the row.
    const double half = TableExportCell::borderWidth / 2;
    if (header)
        painter.fillRect(row, pageColors.headerRow);
    const QList<QRectF> rects = layoutTableCells(cells, row);
    painter.setPen(QPen(pageColors.rule, TableExportCell::borderWidth));
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QRectF cell = rects[i];
        const QRectF inner = cell.adjusted(TableExportCell::padding, TableExportCell::padding, -TableExportCell::padding,
                                           -TableExportCell::padding);
        // A cell no wider than its two paddings (8) loses its text but keeps its border.
        if (!cells[i].text.isEmpty() && inner.width() > 0) {
            painter.save();
            // Keeps text taller than the cell off the borders; the restore lifts the clip before
            // they are drawn.
            painter.setClipRect(inner);
            PageTextBlock(cells[i].text, cells[i].style(), inner.width()).paint(painter, inner.topLeft());
            painter.restore();
        }
        painter.setPen(QPen(pageColors.rule, TableExportCell::borderWidth));
        painter.drawLine(QPointF(cell.right() - half, cell.top()), QPointF(cell.right() - half, cell.bottom()));
    }
    painter.setPen(QPen(pageColors.rule, TableExportCell::borderWidth));
    painter.drawLine(QPointF(row.left() + half, row.top()), QPointF(row.left() + half, row.bottom()));
    painter.drawLine(QPointF(row.right() - half, row.top()), QPointF(row.right() - half, row.bottom()));
    painter.drawLine(QPointF(row.left(), row.bottom() - half), QPointF(row.right(), row.bottom() - half));
    // Data rows need no top line: the bottom line of the row above serves.
    if (header)
        painter.drawLine(QPointF(row.left(), row.top() + half), QPointF(row.right(), row.top() + half));
    painter.restore();
}

} // namespace tovrik
