/*
 * Paints the first rows of the item table at fixed column widths and lets them scroll sideways
 * when they need more width than there is. The constructor turns items into rows of strings for a
 * painted grid, which sits in a scroll area on an elevated surface. The grid measures and paints
 * from the same column list, so its size fits what it draws. columns and cells must test the same
 * flags in the same order, because a cell finds its column by index alone.
 */
#include "tovrik/presentation/printing/sections/table_preview_widget.h"

#include "tovrik/presentation/printing/pdf/page_text.h"
#include "tovrik/presentation/printing/pdf/table_row_data.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/shown_text.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <QEvent>

namespace tovrik {

using namespace tovrik_ui;

namespace {

constexpr qreal lineWidth = 0.5;
// Room between a cell's edges and its text, taken off on both sides: a column 50 wide leaves 42
// for text.
constexpr qreal padH = 4, padV = 2;
constexpr int maxLines = 5;
// The two row heights are minimums, and a cell with taller text makes its whole row higher.
constexpr int headerMinHeight = 24, rowMinHeight = 32, moreGap = 8, moreLineHeight = 20;

// The header row, the data rows and the "more rows" line, painted at the columns' fixed widths.
class TablePreviewGrid : public KitWidget {
public:
    TablePreviewGrid(TableExportColumnConfig config, TablePreviewWidget::HeadersOf headers, QList<QStringList> rows, QString more)
        : m_config(config), m_headers(std::move(headers)), m_rows(std::move(rows)), m_more(std::move(more))
    {
        // Widths do not depend on the header texts, so empty headers will do before a theme is at
        // hand. With no optional column the sum is 50 + 80 = 130, with all of them 627.
        for (const auto &column : TablePreviewWidget::columns(m_config, {}))
            m_width += column.width;
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        // Colours take no room: the grid is measured before it is in a themed tree.
        qreal height = rowHeight(headerTexts(), headerStyle(Qt::black), headerMinHeight);
        for (const QStringList &row : m_rows)
            height += rowHeight(row, cellStyle(Qt::black), rowMinHeight);
        if (!m_more.isEmpty())
            height += moreGap + moreLineHeight;
        // Rounded up so that a fraction of a pixel is not cut off at the bottom. A header and
        // three rows at their minimum with a "more" line give 24 + 3 * 32 + 8 + 20 = 148.
        return {m_width, int(std::ceil(height))};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const CustomColorScheme &s = scheme();
        qreal y = 0;
        // Heights are worked out again with the font sizes used in sizeHint; only the colours
        // differ, so the rows fill the measured height.
        const qreal header = rowHeight(headerTexts(), headerStyle(s.textPrimary), headerMinHeight);
        // Filled first, so that the header's text and lines land on top.
        painter.fillRect(QRectF(0, 0, m_width, header), s.surfaceSubtle);
        paintRow(painter, headerTexts(), headerStyle(s.textPrimary), y, header, true);
        y += header;
        for (const QStringList &row : m_rows) {
            const qreal height = rowHeight(row, cellStyle(s.textSecondary), rowMinHeight);
            paintRow(painter, row, cellStyle(s.textSecondary), y, height, false);
            y += height;
        }
        if (!m_more.isEmpty())
            m_moreText.block(texts(), s.textStyles.regular14Tertiary()).paintLine(painter, QRectF(0, y + moreGap, m_width, height() - y - moreGap),
                                                                                   Qt::AlignLeft | Qt::AlignTop);
    }

private:
    QList<TablePreviewWidget::Column> columns() const
    {
        // Without a theme the headers are empty apart from "ID" and "Exp.", which columns writes
        // itself. With one they are read at each call, so a language switch shows at the next
        // measuring or painting.
        return TablePreviewWidget::columns(m_config, theme() ? m_headers(texts()) : TableColumnHeaders{});
    }
    QStringList headerTexts() const
    {
        QStringList texts;
        for (const auto &column : columns())
            texts << column.header;
        return texts;
    }
    static PageTextStyle headerStyle(const QColor &color)
    {
        return {.family = PageTextStyle::Family::nunito, .size = 8, .bold = true, .color = color, .maxLines = maxLines};
    }
    static PageTextStyle cellStyle(const QColor &color)
    {
        return {.family = PageTextStyle::Family::nunito, .size = 10, .bold = false, .color = color, .maxLines = maxLines};
    }
    qreal rowHeight(const QStringList &cells, const PageTextStyle &style, int minimum) const
    {
        const auto all = columns();
        qreal height = minimum;
        // The tallest cell sets the height. A text 40 high gives 40 + 2 * 2 = 44, while one 20
        // high leaves a data row at its minimum of 32. A missing cell counts as empty text.
        for (int i = 0; i < all.size(); ++i)
            height = std::max(height, PageTextBlock(cells.value(i), style, all[i].width - 2 * padH).height() + 2 * padV);
        return height;
    }
    void paintRow(QPainter &painter, const QStringList &cells, const PageTextStyle &style, qreal y, qreal height, bool header) const
    {
        const QColor line = scheme().divider;
        painter.setPen(QPen(line, lineWidth));
        const auto all = columns();
        qreal x = 0;
        for (int i = 0; i < all.size(); ++i) {
            const int width = all[i].width;
            // Uses the same text width as rowHeight; a narrower one could wrap into more lines
            // than the row has room for.
            PageTextBlock(cells.value(i), style, width - 2 * padH).paint(painter, QPointF(x + padH, y + padV));
            x += width;
            // Half a line width inside the right edge, so the whole line lies within its column:
            // for an edge at 50 it is centred on 49.75.
            painter.drawLine(QPointF(x - lineWidth / 2, y), QPointF(x - lineWidth / 2, y + height));
        }
        // The header is framed on all sides; data rows on the left, right and bottom.
        painter.drawLine(QPointF(lineWidth / 2, y), QPointF(lineWidth / 2, y + height));
        // A data row draws no top line, because the row above has already drawn one along its
        // bottom edge.
        painter.drawLine(QPointF(0, y + height - lineWidth / 2), QPointF(m_width, y + height - lineWidth / 2));
        if (header)
            painter.drawLine(QPointF(0, y + lineWidth / 2), QPointF(m_width, y + lineWidth / 2));
    }

    TableExportColumnConfig m_config;
    TablePreviewWidget::HeadersOf m_headers;
    QList<QStringList> m_rows;
    QString m_more;
    // Must stay below m_more: members are initialised in the order of their declaration, and this
    // one starts from m_more.
    mutable ShownText m_moreText{m_more};
    int m_width = 0;
};

// Scrolls the grid sideways: as high as the grid, plus a thin scroll bar while the grid is wider
// than the room it gets.
class SidewaysScroll : public QScrollArea {
public:
    static constexpr int barHeight = 10;

    explicit SidewaysScroll(QWidget *grid)
    {
        setFrameShape(QFrame::NoFrame);
        setWidget(grid);
        // The grid keeps its own size instead of being stretched or squeezed to the viewport,
        // which is what leaves something to scroll.
        setWidgetResizable(false);
        // fitHeight gives the area the grid's full height, so there is nothing to scroll
        // vertically.
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // The viewport, the area and the grid leave their backgrounds unfilled, so the surface
        // behind them shows through.
        viewport()->setAutoFillBackground(false);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAutoFillBackground(false);
        grid->setAutoFillBackground(false);
        // A thin bar in a neutral grey that reads on both schemes.
        horizontalScrollBar()->setStyleSheet(QStringLiteral("QScrollBar:horizontal { height: %1px; background: transparent; margin: 4px 0 0 0; }"
                                     "QScrollBar::handle:horizontal { background: #809AA0AA; border-radius: 3px; min-width: 24px; }"
                                     "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }"
                                     "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }")
                          .arg(barHeight));
    }

protected:
    // The grid is measured once it is in a themed tree, and again after a language switch.
    void showEvent(QShowEvent *event) override
    {
        QScrollArea::showEvent(event);
        fitHeight();
    }
    void changeEvent(QEvent *event) override
    {
        QScrollArea::changeEvent(event);
        if (event->type() == QEvent::LanguageChange)
            fitHeight();
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QScrollArea::resizeEvent(event);
        fitHeight();
    }

private:
    void fitHeight()
    {
        // The area does not resize the grid itself, so the grid takes its new size here, before
        // its height is used.
        widget()->adjustSize();
        const QSize grid = widget()->sizeHint();
        // A grid 627 wide and 148 high in an area 400 wide gives 148 + 10 = 158; in an area 700
        // wide it stays 148.
        const int height = grid.height() + (grid.width() > width() ? barHeight : 0);
        // A new height brings another resizeEvent and so another call of this method; the
        // comparison ends that round.
        if (height != this->height())
            setFixedHeight(height);
    }
};

} // namespace

QList<TablePreviewWidget::Column> TablePreviewWidget::columns(const TableExportColumnConfig &config, const TableColumnHeaders &headers)
{
    QList<Column> columns{{QStringLiteral("ID"), 50}, {headers.name, 80}};
    if (config.showDescription)
        columns.append({headers.description, 80});
    if (config.showLocation)
        columns.append({headers.location, 80});
    if (config.showType)
        columns.append({headers.type, 80});
    if (config.showTags)
        columns.append({headers.tags, 60});
    if (config.showCount)
        columns.append({headers.count, 42});
    if (config.showExpiration)
        columns.append({QStringLiteral("Exp."), 55});
    if (config.showNoteColumn)
        columns.append({headers.notes, 100});
    return columns;
}

QStringList TablePreviewWidget::cells(const ItemWithLabels &item, const TableExportColumnConfig &config)
{
    const TableRowData row = TableRowData::fromItem(item);
    QStringList cells{row.itemCode, row.name};
    // A value the item lacks still adds an empty cell. Leaving it out would move the later cells
    // one column to the left.
    if (config.showDescription)
        cells << row.description.value_or(QString());
    if (config.showLocation)
        cells << row.location.value_or(QString());
    if (config.showType)
        cells << row.type.value_or(QString());
    if (config.showTags)
        cells << row.tags.value_or(QString());
    if (config.showCount)
        cells << QString::number(row.count);
    if (config.showExpiration)
        cells << row.expiration.value_or(QString());
    // The notes cell is blank for each item, but it must be there to keep as many cells as
    // columns.
    if (config.showNoteColumn)
        cells << QString();
    return cells;
}

QString TablePreviewWidget::moreRowsText(int items, int rowsShown)
{
    // These words are the same in every language; one further row is "row".
    const int more = items - rowsShown;
    // With 3 rows shown, 5 items give "... +2 more rows" and 4 give "... +1 more row". Three or
    // fewer give an empty text, for which the grid reserves no height.
    if (more <= 0)
        return QString();
    return QStringLiteral("... +%1 more %2").arg(more).arg(more == 1 ? QStringLiteral("row") : QStringLiteral("rows"));
}

TablePreviewWidget::TablePreviewWidget(const QList<ItemWithLabels> &items, const TableExportColumnConfig &config, HeadersOf headers,
                                       int rowsShown, QWidget *parent)
    : QWidget(parent)
{
    QList<QStringList> rows;
    // Stops at the smaller of the two numbers; with no items the grid has its header row alone.
    for (int i = 0; i < std::min<qsizetype>(rowsShown, items.size()); ++i)
        rows.append(cells(items[i], config));
    auto *grid = new TablePreviewGrid(config, std::move(headers), rows, moreRowsText(int(items.size()), rowsShown));
    grid->setObjectName(QStringLiteral("tablePreviewGrid"));

    auto *surface = new CSurface(CSurfaceType::elevated, new SidewaysScroll(grid));
    surface->setPadding(QMargins(12, 12, 12, 12));
    // Qualified because plain Column means this class's own struct here.
    tovrik_ui::Column{surface}.attachTo(this);
}

} // namespace tovrik
