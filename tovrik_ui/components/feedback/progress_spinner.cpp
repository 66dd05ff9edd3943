/*
 * Paints an arc whose start angle comes from the animation clock's time, so no angle is stored
 * between frames. Showing the widget connects the clock's tick to update(), hiding it drops that
 * connection, and each repaint asks angle() afresh.
 */
#include "tovrik_ui/components/feedback/progress_spinner.h"

#include <QPainter>

namespace tovrik_ui {

ProgressSpinner::ProgressSpinner(int size, QWidget *parent)
    : KitWidget(parent), m_size(size), m_clock(AnimationClock::current())
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ProgressSpinner::setColor(std::function<QColor(const CustomColorScheme &)> color)
{
    m_color = std::move(color);
    update();
}

void ProgressSpinner::setStrokeWidth(qreal width)
{
    m_stroke = width;
    update();
}

qreal ProgressSpinner::angle() const
{
    if (!m_clock)
        return 0;
    // At 1250 ms the remainder is 250, which gives 90 degrees.
    return (m_clock->now() % turnMs) * 360.0 / turnMs;
}

void ProgressSpinner::showEvent(QShowEvent *event)
{
    KitWidget::showEvent(event);
    // A second show without a hide between keeps the one connection, so a tick does not ask for
    // two updates.
    if (m_clock && !m_tick)
        m_tick = connect(m_clock, &AnimationClock::tick, this, qOverload<>(&QWidget::update));
}

void ProgressSpinner::hideEvent(QHideEvent *event)
{
    KitWidget::hideEvent(event);
    disconnect(m_tick);
    m_tick = {};
}

void ProgressSpinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = m_stroke > 0 ? m_stroke : std::max<qreal>(2, m_size / 8.0);
    const QColor color = m_color ? m_color(scheme()) : scheme().primary;
    painter.setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap));
    // The pen is centred on its path, so half the stroke is taken off each side to keep the arc
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    // Qt counts angles anticlockwise in sixteenths of a degree: turn clockwise.
    painter.drawArc(box, qRound(-angle() * 16), 270 * 16);
}

} // namespace tovrik_ui
