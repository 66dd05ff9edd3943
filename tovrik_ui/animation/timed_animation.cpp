/*
 * Turns clock ticks into a progress from 0 to 1. start() resets it and listens to the clock,
 * onTick() computes the elapsed fraction, and the run ends with valueChanged followed by finished.
 */
#include "tovrik_ui/animation/timed_animation.h"

#include <algorithm>

namespace tovrik_ui {

TimedAnimation::TimedAnimation(int durationMs, Curve curve, QObject *parent)
    : QObject(parent), m_clock(AnimationClock::current()), m_duration(durationMs), m_curve(std::move(curve))
{
}

qreal TimedAnimation::value() const { return m_curve ? m_curve(m_progress) : m_progress; }

void TimedAnimation::start(int delayMs)
{
    if (!m_clock)
        return;
    m_startAt = m_clock->now() + delayMs;
    m_progress = 0;
    m_running = true;
    emit valueChanged(value());
    if (!m_tick)
        m_tick = connect(m_clock, &AnimationClock::tick, this, &TimedAnimation::onTick);
}

void TimedAnimation::stop()
{
    m_running = false;
    disconnect(m_tick);
    m_tick = {};
}

void TimedAnimation::finish()
{
    // Remembered because stop() clears the flag; finished() is emitted only if a run was cut
    // short.
    const bool wasRunning = m_running;
    stop();
    m_progress = 1;
    emit valueChanged(value());
    if (wasRunning)
        emit finished();
}

void TimedAnimation::onTick(qint64 now)
{
    if (!m_running || now < m_startAt)
        return;
    // A tick 50 ms into a 200 ms run gives 0.25; a late tick is clamped to 1.
    m_progress = m_duration <= 0 ? 1.0 : std::clamp((now - m_startAt) / qreal(m_duration), 0.0, 1.0);
    if (m_progress >= 1) {
        // Stopped before the signals, so that a slot may call start() without its new run being
        // ended here.
        stop();
        emit valueChanged(value());
        emit finished();
        return;
    }
    emit valueChanged(value());
}

} // namespace tovrik_ui
