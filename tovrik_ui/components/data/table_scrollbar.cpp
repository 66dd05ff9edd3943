/*
 * Shows and drives the position of a QScrollBar as a thin horizontal track and thumb. The scroll
 * value is kept only in that QScrollBar: thumbRect() derives the thumb from it, mouse input writes
 * back to it, and its valueChanged signal then brings the repaint.
 */
#include "tovrik_ui/components/data/table_scrollbar.h"

#include "tovrik_ui/utils/box_painter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace tovrik_ui {

TableScrollbar::TableScrollbar(QScrollBar *bar, QWidget *parent) : KitWidget(parent), m_bar(bar)
{
    connect(m_bar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_bar, &QScrollBar::rangeChanged, this, [this] {
        setVisible(m_bar->maximum() > m_bar->minimum());
        update();
    });
}

QRectF TableScrollbar::thumbRect() const
{
    const QRectF track = trackRect();
    const qreal total = m_bar->maximum() - m_bar->minimum() + m_bar->pageStep();
    if (total <= 0)
        return track;
    // A page of 300 on a range of 0 to 600 gives a total of 900, so a 300-wide track gets a
    // 100-wide thumb. The floor of 16 keeps the thumb easy to grab in very wide tables.
    const qreal length = std::max<qreal>(2 * thickness, track.width() * m_bar->pageStep() / total);
    const qreal range = m_bar->maximum() - m_bar->minimum();
    const qreal fraction = range > 0 ? (m_bar->value() - m_bar->minimum()) / range : 0;
    return QRectF(track.left() + fraction * (track.width() - length), track.top(), length, track.height());
}

void TableScrollbar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CustomColorScheme &s = scheme();
    BoxPainter::paintBox(painter, trackRect(), CornerRadii::all(thickness / 2.0), CustomColorScheme::withAlpha(s.textPrimary, 0x14));
    BoxPainter::paintBox(painter, thumbRect(), CornerRadii::all(thickness / 2.0), s.textDisabled);
}

void TableScrollbar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QRectF thumb = thumbRect();
    if (thumb.contains(event->position())) {
        m_dragging = true;
        // Remembering where the thumb was grabbed stops its left edge from jumping to the pointer
        // on the first move.
        m_dragOffset = event->position().x() - thumb.left();
    } else {
        m_bar->setValue(m_bar->value() + (event->position().x() < thumb.left() ? -1 : 1) * m_bar->pageStep());
    }
    event->accept();
}

void TableScrollbar::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const QRectF track = trackRect();
    const qreal length = thumbRect().width();
    const qreal room = track.width() - length;
    // The inverse of thumbRect(): with 200 of room, a thumb edge dragged to 50 gives 0.25, which
    // is value 150 on a range of 0 to 600. Clamping covers a pointer dragged past either end.
    const qreal fraction = room > 0 ? std::clamp((event->position().x() - m_dragOffset - track.left()) / room, 0.0, 1.0) : 0;
    m_bar->setValue(m_bar->minimum() + int(std::lround(fraction * (m_bar->maximum() - m_bar->minimum()))));
    event->accept();
}

void TableScrollbar::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    event->accept();
}

} // namespace tovrik_ui
