/*
 * Lays out and paints the header and body cells of a table. Text flows from the options through
 * cellText() into a TextBlock per cell, whose size feeds the column widths and then the row
 * heights in geometry(). Both blocks and geometry are cached and filled on demand; changed() drops
 * them when the content is replaced. Throughout, row -1 means the header, so lists that include it
 * are indexed with row + 1.
 */
#include "tovrik_ui/components/data/table_grid.h"

#include "tovrik_ui/utils/box_painter.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tovrik_ui {

namespace {
const QString emDash = QString(QChar(0x2014));
}

QString toString(CTableOverflow overflow)
{
    // Indexed by the enum's value, so the names must stay in the order of its declaration.
    static const char *names[] = {"ellipsis", "wrap", "scroll"};
    return QStringLiteral("CTableOverflow.") + QLatin1String(names[static_cast<int>(overflow)]);
}

QString toString(CTableColumnSpacing spacing)
{
    static const char *names[] = {"compact", "normal", "wide"};
    return QStringLiteral("CTableColumnSpacing.") + QLatin1String(names[static_cast<int>(spacing)]);
}

qreal CTableOptions::rowPadding(CTableColumnSpacing spacing)
{
    switch (spacing) {
    case CTableColumnSpacing::compact: return 12;
    case CTableColumnSpacing::wide: return 24;
    case CTableColumnSpacing::normal: break;
    }
    return 16;
}

qreal CTableOptions::cellSpace(CTableColumnSpacing spacing)
{
    switch (spacing) {
    case CTableColumnSpacing::compact: return 8;
    case CTableColumnSpacing::wide: return 24;
    case CTableColumnSpacing::normal: break;
    }
    return 16;
}

TableGrid::TableGrid(CTableOptions options, QWidget *parent) : KitWidget(parent), m_options(std::move(options))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void TableGrid::setHeaders(QList<UiText> headers)
{
    m_options.headers = std::move(headers);
    changed();
}

void TableGrid::setRows(QList<QList<UiText>> rows)
{
    m_options.rows = std::move(rows);
    changed();
}

void TableGrid::changed()
{
    // cellBlock() sizes this list only when it is empty, so after a change in the number of rows
    // or columns a kept list would be indexed wrongly.
    m_blocks.clear();
    m_geometry = {};
    updateGeometry();
    update();
}

void TableGrid::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_geometry = {}; // the texts are read again; their layouts follow by themselves
    KitWidget::changeEvent(event);
}

// The longest of the header and body rows decides; shorter rows are filled up with placeholder
// cells.
int TableGrid::columnCount() const
{
    qsizetype n = m_options.headers.size();
    for (const QList<UiText> &row : m_options.rows)
        n = std::max(n, row.size());
    return int(n);
}

// Returns null when the row has no such column, which cellText() treats like an empty text. The
// row itself must exist.
const UiText *TableGrid::textAt(int row, int column) const
{
    const QList<UiText> &cells = row < 0 ? m_options.headers : m_options.rows[row];
    return column < cells.size() ? &cells[column] : nullptr;
}

QString TableGrid::cellText(int row, int column) const
{
    const UiText *text = textAt(row, column);
    const QString shown = text ? textOf(*text) : QString();
    return shown.isEmpty() ? emDash : shown;
}

TextStyle TableGrid::styleOf(int row) const
{
    const ColoredTextStyles &t = scheme().textStyles;
    return row < 0 ? t.bold14Primary() : t.regular14Secondary();
}

const TextBlock &TableGrid::cellBlock(int row, int column) const
{
    if (m_blocks.isEmpty()) {
        const int n = columnCount();
        m_blocks.resize(m_options.rows.size() + 1);
        for (QList<TextBlock> &cells : m_blocks)
            cells.resize(n);
    }
    TextBlock &block = m_blocks[row + 1][column];
    // Text and style are handed over on each call, so a kept block follows a new language or
    // colour scheme. That is why changeEvent() can leave m_blocks alone.
    block.setText(cellText(row, column), styleOf(row));
    return block;
}

QList<qreal> TableGrid::autoColumns() const
{
    QList<qreal> widths(columnCount(), 0);
    for (int row = -1; row < m_options.rows.size(); ++row) {
        for (int c = 0; c < widths.size(); ++c)
            widths[c] = std::max(widths[c], cellBlock(row, c).lineSize().width());
    }
    // The limit applies after the widest text is known; longer texts wrap within it, as scroll
    // mode does not cut cells to one line.
    for (qreal &w : widths)
        w = std::min(w, autoColumnLimit);
    return widths;
}

// The space follows every column, the last included. Three columns of 120 with normal spacing need
// 2 * 16 + 3 * (120 + 16) = 440.
qreal TableGrid::naturalWidth() const
{
    const qreal pad = CTableOptions::rowPadding(m_options.columnSpacing), space = CTableOptions::cellSpace(m_options.columnSpacing);
    const int n = columnCount();
    if (m_options.columnWidth)
        return 2 * pad + n * (*m_options.columnWidth + space);
    qreal w = 2 * pad + n * space;
    for (qreal c : autoColumns())
        w += c;
    return w;
}

const TableGrid::Geometry &TableGrid::geometry(qreal width) const
{
    // Only one width is remembered. Asking for another overwrites m_geometry, and with it what an
    // earlier returned reference shows, so do not hold one across calls with different widths.
    if (m_geometry.width == width)
        return m_geometry;
    Geometry g;
    g.width = width;
    const qreal pad = CTableOptions::rowPadding(m_options.columnSpacing), space = CTableOptions::cellSpace(m_options.columnSpacing);
    const int n = columnCount();
    const bool scroll = m_options.overflow == CTableOverflow::scroll;
    if (scroll) {
        g.columns = m_options.columnWidth ? QList<qreal>(n, *m_options.columnWidth) : autoColumns();
    } else {
        // Each share includes the space after its cell: at width 440 with normal spacing, three
        // columns get (440 - 32) / 3 = 136, of which 136 - 16 = 120 is left for text. In very
        // narrow tables the widths stop at 0.
        const qreal share = n > 0 ? std::max<qreal>(0, width - 2 * pad) / n : 0;
        g.columns = QList<qreal>(n, std::max<qreal>(0, share - space));
    }
    const bool oneLine = m_options.overflow == CTableOverflow::ellipsis;
    qreal y = 0;
    for (int row = -1; row < m_options.rows.size(); ++row) {
        qreal textHeight = 0;
        for (int c = 0; c < n; ++c) {
            const TextBlock &block = cellBlock(row, c);
            textHeight = std::max(textHeight, oneLine ? block.lineSize().height() : block.heightForWidth(g.columns[c]));
        }
        // Without columns there is no cell to measure, so an empty text in the row's style
        // supplies the height.
        if (n == 0)
            textHeight = TextBlock(QString(), styleOf(row)).lineSize().height();
        // Body rows except the last carry a divider, and their height grows by one pixel for it.
        // The header has none.
        const bool divided = row >= 0 && row < m_options.rows.size() - 1;
        const qreal h = 2 * rowVerticalPadding + textHeight + (divided ? 1 : 0);
        g.rows.append(QRectF(0, y, width, h));
        y += h;
    }
    g.height = y;
    m_geometry = g;
    return m_geometry;
}

QList<QRectF> TableGrid::dividerRects() const
{
    QList<QRectF> dividers;
    const QList<QRectF> rows = rowRects();
    // Index 0 is the header and the last row has no divider, so three body rows give dividers at
    // indexes 1 and 2. Each fills the extra bottom pixel that geometry() reserved, so the two
    // conditions must change together.
    for (int i = 1; i + 1 < rows.size(); ++i)
        dividers.append(QRectF(rows[i].left(), rows[i].bottom() - 1, rows[i].width(), 1));
    return dividers;
}

// Expects a row from -1 and a column below columnCount(), as the lists are indexed directly.
QRectF TableGrid::cellTextRect(int row, int column) const
{
    const Geometry &g = geometry(width());
    const qreal pad = CTableOptions::rowPadding(m_options.columnSpacing), space = CTableOptions::cellSpace(m_options.columnSpacing);
    qreal x = pad;
    for (int c = 0; c < column; ++c)
        x += g.columns[c] + space;
    const QRectF r = g.rows[row + 1];
    const bool divided = row >= 0 && row < m_options.rows.size() - 1;
    const TextBlock &block = cellBlock(row, column);
    // Takes padding and divider off again to get back the row's text height. In a row 40 high
    // inside, a 20-high cell is moved down by (40 - 20) / 2 = 10.
    const qreal inner = r.height() - 2 * rowVerticalPadding - (divided ? 1 : 0);
    const qreal h = m_options.overflow == CTableOverflow::ellipsis ? block.lineSize().height() : block.heightForWidth(g.columns[column]);
    // Cells are centred vertically in their row.
    return QRectF(x, r.top() + rowVerticalPadding + (inner - h) / 2, g.columns[column], h);
}

// Rounded up so that a fractional height does not cut off the last row.
int TableGrid::heightForWidth(int width) const { return int(std::ceil(geometry(width).height)); }

qreal TableGrid::heightAt(qreal width) const { return geometry(width).height; }

QSize TableGrid::sizeHint() const
{
    const qreal w = naturalWidth();
    return QSizeF(w, heightAt(w)).toSize();
}

void TableGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CustomColorScheme &s = scheme();
    // Clipped to the rounded box the table is seen through.
    const QRectF seen = m_viewport ? QRectF(QPointF(mapFrom(m_viewport, QPoint(0, 0))), QSizeF(m_viewport->size())) : QRectF(rect());
    // The viewport's corner is mapped into grid coordinates, so the rounding stays put while the
    // cells move: scrolled by 100, the clip starts at x = 100. Without a viewport the grid's own
    // rectangle is used.
    painter.setClipPath(BoxPainter::roundedPath(seen, CornerRadii::all(clipRadius)));
    const Geometry &g = geometry(width());
    if (g.rows.isEmpty())
        return;
    painter.fillRect(g.rows.first(), s.surfaceInput);
    for (const QRectF &divider : dividerRects())
        painter.fillRect(divider, s.divider);
    const bool oneLine = m_options.overflow == CTableOverflow::ellipsis;
    for (int row = -1; row < m_options.rows.size(); ++row) {
        for (int c = 0; c < g.columns.size(); ++c) {
            const QRectF r = cellTextRect(row, c);
            const TextBlock &block = cellBlock(row, c);
            // The cast gives both branches of the conditional the type void. Top alignment
            // suffices because cellTextRect() has already centred the rectangle in its row.
            oneLine ? (void)block.paintLine(painter, r, Qt::AlignLeft | Qt::AlignTop) : block.paintWrapped(painter, r);
        }
    }
}

} // namespace tovrik_ui
