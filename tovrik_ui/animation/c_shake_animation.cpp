#include "tovrik_ui/animation/c_shake_animation.h"

#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/animation/transform_effect.h"

#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace tovrik_ui {

CShakeAnimation::CShakeAnimation(QWidget *child, bool trigger, int oscillations, qreal amplitude, QWidget *parent)
    : QWidget(parent), m_child(child), m_trigger(trigger), m_oscillations(oscillations), m_amplitude(amplitude),
      m_animation(250, curves::linear)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    m_effect = new TransformEffect(this);
    setGraphicsEffect(m_effect);
    m_animation.finish(); // at rest t is 1
    connect(&m_animation, &TimedAnimation::valueChanged, this, [this] { m_effect->setOffset(QPointF(offset(), 0)); });
}

void CShakeAnimation::setTrigger(bool trigger)
{
    const bool rising = trigger && !m_trigger;
    m_trigger = trigger;
    if (rising)
        m_animation.start();
}

qreal CShakeAnimation::offset() const
{
    const qreal t = m_animation.value();
    return m_amplitude * (1 - t) * std::sin(2 * std::numbers::pi * m_oscillations * t);
}

} // namespace tovrik_ui
