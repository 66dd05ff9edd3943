/*
 * Turns a pressed state into a spring-driven scale that a view applies to its painter.
 */
#include "tovrik_ui/animation/press_scale.h"

#include "tovrik_ui/animation/c_animation_config.h"

#include <QPainter>

namespace tovrik_ui {

PressScale::PressScale(QObject *parent) : QObject(parent), m_spring(CAnimationConfig::snappyMotion(), 1.0)
{
    connect(&m_spring, &SpringAnimation::valueChanged, this, &PressScale::changed);
}

void PressScale::setPressed(bool pressed)
{
    // A repeated state leaves the spring alone instead of setting its target again.
    if (m_pressed == pressed)
        return;
    m_pressed = pressed;
    m_spring.animateTo(pressed ? pressedScale : 1.0);
}

void PressScale::apply(QPainter &painter, const QRectF &rect) const
{
    const qreal s = scale();
    if (s == 1)
        return;
    // Scaling about the centre at 0.96 moves each side of a 100 wide rectangle in by 2.
    const QPointF c = rect.center();
    painter.translate(c);
    painter.scale(s, s);
    painter.translate(-c);
}

} // namespace tovrik_ui
