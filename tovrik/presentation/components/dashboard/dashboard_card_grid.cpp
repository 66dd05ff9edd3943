/*
 * Places cards in equal cells whose size follows from the width alone. The height reported to the
 * layout and the positions set on resize use the same column and cell formulas, so a change to one
 * must be made in the other.
 */
#include "tovrik/presentation/components/dashboard/dashboard_card_grid.h"

#include <QResizeEvent>

#include <cmath>

namespace tovrik {

int DashboardCardGrid::columnsFor(int width) { return width < 500 ? 2 : width < 700 ? 3 : 4; }

// With a width of 412 and 5 cards there are 2 columns, cells 200 wide and 3 rows: 3 × 200 / 2 + 2
// × 12 = 324.
int DashboardCardGrid::heightFor(int width, int count)
{
    if (count <= 0)
        return 0;
    const int columns = columnsFor(width);
    const double cell = double(width - (columns - 1) * spacing) / columns;
    const int rows = (count + columns - 1) / columns;
    return int(std::lround(rows * cell / 2 + (rows - 1) * spacing));
}

DashboardCardGrid::DashboardCardGrid(QList<QWidget *> cards, QWidget *parent) : QWidget(parent), m_cards(std::move(cards))
{
    for (QWidget *card : m_cards)
        card->setParent(this);
    // The fixed vertical policy holds the grid to the height its width asks for.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize DashboardCardGrid::sizeHint() const
{
    // Without a width yet, 400 stands in.
    const int w = width() > 0 ? width() : 400;
    return {w, heightForWidth(w)};
}

void DashboardCardGrid::resizeEvent(QResizeEvent *event)
{
    // Another width needs another height: let the section lay itself out again.
    if (event->oldSize().width() != width() && height() != heightForWidth(width()))
        updateGeometry();
    const int columns = columnsFor(width());
    const double cell = double(width() - (columns - 1) * spacing) / columns;
    for (int i = 0; i < m_cards.size(); ++i) {
        const int row = i / columns, column = i % columns;
        const double x = column * (cell + spacing), y = row * (cell / 2 + spacing);
        // The rectangle is rounded outwards, so a fractional cell never loses part of a pixel.
        m_cards[i]->setGeometry(QRectF(x, y, cell, cell / 2).toAlignedRect());
    }
}

} // namespace tovrik
