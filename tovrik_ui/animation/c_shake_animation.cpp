/*
 * Turns a linear run of time into a fading sideways swing, applied through the wrapper's
 * transform.
 */
#include "tovrik_ui/animation/c_shake_animation.h"

#include "tovrik_ui/animation/curves.h"

#include <cmath>
#include <numbers>

namespace tovrik_ui {

CShakeAnimation::CShakeAnimation(QWidget *child, bool trigger, int oscillations, qreal amplitude, QWidget *parent)
    : MotionWrapper(child, parent), m_trigger(trigger), m_oscillations(oscillations), m_amplitude(amplitude),
      m_animation(250, curves::linear)
{
    m_animation.finish(); // at rest t is 1
    connect(&m_animation, &TimedAnimation::valueChanged, this, [this] { setTransform({1, 1, QPointF(offset(), 0)}); });
}

void CShakeAnimation::setTrigger(bool trigger)
{
    // Only the change from false to true counts, so the trigger must go back to false before it
    // can shake again.
    const bool rising = trigger && !m_trigger;
    m_trigger = trigger;
    if (rising)
        m_animation.start();
}

qreal CShakeAnimation::offset() const
{
    const qreal t = m_animation.value();
    if (t >= 1)
        return 0;
    // With 3 oscillations and an amplitude of 8, t = 0.25 gives 8 × 0.75 × sin(1.5π) = −6, which
    // is 6 to the left.
    return m_amplitude * (1 - t) * std::sin(2 * std::numbers::pi * m_oscillations * t);
}

} // namespace tovrik_ui
