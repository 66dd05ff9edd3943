/*
 * Places square cells column by column in a sideways scrolling area and shows the position with a
 * thin painted thumb. The cells are placed once, at construction; after that the scroll position
 * lives in the hidden QScrollBar, which the wheel handler writes and the thumb is derived from.
 * placeBar() runs again on a resize or a range change, as these decide where the bar lies and
 * whether it shows.
 */
#include "tovrik_ui/components/extra/c_colored_icon_button_horizontal_grid.h"

#include "tovrik_ui/utils/box_painter.h"

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace tovrik_ui {

// The thin bar over the bottom edge: only its rounded thumb, no track; it takes no input.
class CColoredIconButtonHorizontalGrid::ScrollBar : public KitWidget {
public:
    explicit ScrollBar(CColoredIconButtonHorizontalGrid *grid) : KitWidget(grid), m_grid(grid)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // scrollThumbRect() is in the grid's coordinates, so the bar's own position is taken off
        // before painting.
        const QRectF thumb = m_grid->scrollThumbRect().translated(-QPointF(pos()));
        BoxPainter::paintBox(painter, thumb, CornerRadii::all(barThickness / 2), scheme().textDisabled);
    }

private:
    CColoredIconButtonHorizontalGrid *m_grid;
};

// Between n rows lie n - 1 gaps; the max() keeps zero rows from counting as a negative gap.
int CColoredIconButtonHorizontalGrid::heightFor(CColoredButtonType type, int rows)
{
    const int cell = static_cast<int>(CColoredIconButton::metrics(type).outerSize);
    return rows * cell + std::max(0, rows - 1) * static_cast<int>(spacing);
}

// Cells run down a column before the next one starts: with 2 rows, index 5 lands in column 2, row
// 1, both counted from 0. A row count below 1 is raised to 1, since it is the divisor.
QRect CColoredIconButtonHorizontalGrid::cellFor(CColoredButtonType type, int rows, int index)
{
    const int cell = static_cast<int>(CColoredIconButton::metrics(type).outerSize);
    const int step = cell + static_cast<int>(spacing);
    rows = std::max(1, rows);
    return {(index / rows) * step, (index % rows) * step, cell, cell};
}

CColoredIconButtonHorizontalGrid::CColoredIconButtonHorizontalGrid(CColoredButtonType type, ItemBuilder builder,
                                                                   int rows, int itemCount, QWidget *parent)
    : QScrollArea(parent), m_step(static_cast<int>(CColoredIconButton::metrics(type).outerSize + spacing))
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // the thin bar below shows the position instead
    viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    QRect bounds;
    for (int i = 0; i < itemCount; ++i) {
        QWidget *item = builder(i);
        item->setParent(content);
        item->setGeometry(cellFor(type, rows, i));
        bounds = bounds.united(item->geometry());
    }
    // The width comes from the cells actually placed, but the height from the row count, so a grid
    // with a partly filled first column keeps its full height.
    content->setFixedSize(bounds.width(), heightFor(type, rows));
    setWidget(content);
    // setWidget() turns the content's background fill on: the cells sit on what holds the grid.
    content->setAutoFillBackground(false);
    // The strip for the bar is taken from the viewport and added to the fixed height below, so the
    // cells lose no room to it.
    setViewportMargins(0, 0, 0, barSpace);
    setFixedHeight(heightFor(type, rows) + barSpace);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_bar = new ScrollBar(this);
    QScrollBar *bar = horizontalScrollBar();
    connect(bar, &QScrollBar::valueChanged, m_bar, qOverload<>(&QWidget::update));
    connect(bar, &QScrollBar::rangeChanged, this, &CColoredIconButtonHorizontalGrid::placeBar);
    placeBar();
}

// With a width and page of 400 and a range of 400, the thumb is 400 * 400 / 800 = 200 long; at
// value 100 it starts at 0.25 * 200 = 50. Nothing to scroll gives an empty rectangle, which also
// avoids dividing by zero.
QRectF CColoredIconButtonHorizontalGrid::scrollThumbRect() const
{
    const QScrollBar *bar = horizontalScrollBar();
    const qreal range = bar->maximum() - bar->minimum();
    if (range <= 0 || width() <= 0)
        return {};
    const qreal track = width();
    const qreal length = std::max<qreal>(24, track * bar->pageStep() / (range + bar->pageStep()));
    const qreal x = (bar->value() - bar->minimum()) / range * (track - length);
    return {x, height() - barThickness, length, barThickness};
}

void CColoredIconButtonHorizontalGrid::placeBar()
{
    m_bar->setGeometry(0, height() - static_cast<int>(barThickness), width(), static_cast<int>(barThickness));
    m_bar->setVisible(horizontalScrollBar()->maximum() > horizontalScrollBar()->minimum());
    m_bar->raise();
    m_bar->update();
}

void CColoredIconButtonHorizontalGrid::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    placeBar();
}

void CColoredIconButtonHorizontalGrid::wheelEvent(QWheelEvent *event)
{
    // The grid scrolls only sideways: an upright wheel scrolls it too. A touchpad's pixels are
    // taken as they come; a wheel's notch (120) scrolls one cell.
    const QPoint pixels = event->pixelDelta();
    const QPoint angle = event->angleDelta();
    auto dominant = [](QPoint p) { return std::abs(p.x()) >= std::abs(p.y()) ? p.x() : p.y(); };
    // Multiplying before the integer division keeps partial notches: an angle of 60 scrolls half a
    // step, where 60 / 120 on its own would be 0.
    const int delta = !pixels.isNull() ? dominant(pixels) : dominant(angle) * m_step / 120;
    QScrollBar *bar = horizontalScrollBar();
    const int before = bar->value();
    // A positive delta scrolls back towards the start, hence the minus. setValue() clamps to the
    // range, so an unchanged value means there was no room left that way.
    bar->setValue(before - delta);
    // At an end the wheel goes on to what holds the grid (the page scrolls on).
    event->setAccepted(bar->value() != before);
}

} // namespace tovrik_ui
