/*
 * Places the builder's widgets in rows of equal cells and reports the height those rows need.
 * layoutFor() is the one source of the geometry: heightForWidth() and sizeHint() take its height,
 * and resizeEvent() takes its cells, so the reserved space and the placement agree. The widgets
 * are built once, in the constructor, and later only moved.
 */
#include "tovrik_ui/components/extra/c_colored_icon_button_vertical_grid.h"

#include <cmath>

namespace tovrik_ui {

CColoredIconButtonVerticalGrid::Layout CColoredIconButtonVerticalGrid::layoutFor(qreal width, int itemCount)
{
    Layout l;
    // At a width of 300, floor(308 / 56) gives 5 columns and each cell is (300 − 32) / 5 = 53.6
    // wide. Below 48 the quotient is 0, and the minimum of one column keeps the divisions below
    // valid.
    l.columns = std::max(1, static_cast<int>(std::floor((width + spacing) / 56)));
    l.cellWidth = (width - (l.columns - 1) * spacing) / l.columns;
    for (int i = 0; i < itemCount; ++i) {
        const int row = i / l.columns, column = i % l.columns;
        l.cells.append(QRectF(column * (l.cellWidth + spacing), row * (cellHeight + spacing), l.cellWidth, cellHeight));
    }
    // Rounds up, so a partly filled last row counts: 7 items in 5 columns make 2 rows, 104 high.
    const int rows = (itemCount + l.columns - 1) / l.columns;
    l.height = rows > 0 ? rows * cellHeight + (rows - 1) * spacing : 0;
    return l;
}

CColoredIconButtonVerticalGrid::CColoredIconButtonVerticalGrid(CColoredButtonType, ItemBuilder builder, int itemCount,
                                                               QWidget *parent)
    : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (int i = 0; i < itemCount; ++i) {
        QWidget *item = builder(i);
        item->setParent(this);
        m_items.append(item);
    }
}

int CColoredIconButtonVerticalGrid::heightForWidth(int width) const
{
    return static_cast<int>(std::ceil(layoutFor(width, static_cast<int>(m_items.size())).height));
}

QSize CColoredIconButtonVerticalGrid::sizeHint() const { return {300, heightForWidth(300)}; }

void CColoredIconButtonVerticalGrid::resizeEvent(QResizeEvent *)
{
    const Layout l = layoutFor(width(), static_cast<int>(m_items.size()));
    for (int i = 0; i < m_items.size(); ++i) {
        const QRectF c = l.cells[i];
        // Whole pixels: each cell from the rounded left edge to the rounded right edge.
        m_items[i]->setGeometry(QRect(QPoint(qRound(c.left()), qRound(c.top())), QPoint(qRound(c.right()) - 1, qRound(c.bottom()) - 1)));
    }
}

} // namespace tovrik_ui
