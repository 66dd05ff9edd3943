/*
 * Moves a value along a spring, one clock tick at a time. animateTo() builds a simulation from the
 * current value and speed, and onTick() samples it and emits valueChanged until it settles. The
 * tick connection is held only while a simulation runs, and without a clock animateTo() does
 * nothing.
 */
#include "tovrik_ui/animation/spring_animation.h"

namespace tovrik_ui {

SpringAnimation::SpringAnimation(const SpringMotion &motion, qreal initial, QObject *parent)
    : QObject(parent), m_motion(motion), m_clock(AnimationClock::current()), m_value(initial), m_target(initial)
{
}

qreal SpringAnimation::velocityNow() const
{
    if (!m_simulation || !m_clock)
        return 0;
    return m_simulation->dx((m_clock->now() - m_startedAt) / 1000.0);
}

void SpringAnimation::animateTo(qreal target)
{
    if (!m_clock || (target == m_target && (m_simulation || m_value == target)))
        return;
    // Read before the target, start time and simulation are overwritten: it samples the old
    // simulation, so a target changed in mid-flight carries on at the speed already reached.
    const qreal velocity = velocityNow();
    m_target = target;
    m_startedAt = m_clock->now();
    m_simulation.emplace(m_motion, m_value, target, velocity);
    if (!m_tick)
        m_tick = connect(m_clock, &AnimationClock::tick, this, &SpringAnimation::onTick);
}

void SpringAnimation::jumpTo(qreal value)
{
    m_simulation.reset();
    disconnect(m_tick);
    m_tick = {};
    m_target = value;
    if (m_value != value) {
        m_value = value;
        emit valueChanged(m_value);
    }
}

void SpringAnimation::onTick(qint64 now)
{
    if (!m_simulation)
        return;
    const qreal t = (now - m_startedAt) / 1000.0;
    if (m_simulation->isDone(t)) {
        // Not snapped: a settled spring rests where the simulation left it, within the tolerance.
        m_value = m_simulation->x(t);
        m_simulation.reset();
        disconnect(m_tick);
        m_tick = {};
    } else {
        m_value = m_simulation->x(t);
    }
    emit valueChanged(m_value);
}

} // namespace tovrik_ui
