#include "tovrik_ui/components/feedback/c_loading_indicator.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal minSweep = 20, maxSweep = 270;
constexpr qreal turnPerCycle = 720 - (maxSweep - minSweep);
} // namespace

CLoadingIndicator::Metrics CLoadingIndicator::metrics(CLoadingIndicatorSize size)
{
    switch (size) {
    case CLoadingIndicatorSize::small: return {16, 2};
    case CLoadingIndicatorSize::medium: return {20, 2};
    case CLoadingIndicatorSize::large: return {48, 4};
    }
    return {20, 2};
}

CLoadingIndicator::CLoadingIndicator(CLoadingIndicatorSize size, std::optional<QColor> color, QWidget *parent)
    : ProgressSpinner(metrics(size).box, parent), m_size(size), m_color(color)
{
}

QColor CLoadingIndicator::color() const
{
    if (m_color)
        return *m_color;
    return m_size == CLoadingIndicatorSize::large ? scheme().primary : scheme().textTertiary;
}

qreal CLoadingIndicator::phase() const
{
    const AnimationClock *clock = AnimationClock::current();
    return clock ? (clock->now() % cycleMs) / qreal(cycleMs) : 0;
}

qreal CLoadingIndicator::sweepAngle() const
{
    // Grows during the first half of a cycle and shrinks during the second.
    return minSweep + (maxSweep - minSweep) * (0.5 - 0.5 * std::cos(2 * M_PI * phase()));
}

qreal CLoadingIndicator::startAngle() const
{
    // The tail turns steadily and catches up with the head while the arc shrinks; the turn per
    // cycle makes the tail end a cycle where it starts the next one.
    const qreal p = phase();
    const qreal catchUp = p < 0.5 ? 0 : maxSweep - sweepAngle();
    return std::fmod(turnPerCycle * p + catchUp, 360.0);
}

void CLoadingIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = metrics(m_size).stroke;
    painter.setPen(QPen(color(), stroke, Qt::SolidLine, Qt::FlatCap));
    const QRectF circle = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    // Qt counts angles anticlockwise in sixteenths of a degree: turn clockwise.
    painter.drawArc(circle, qRound(-startAngle() * 16), qRound(-sweepAngle() * 16));
}

} // namespace tovrik_ui
