/*
 * Plays a one-time entry by turning the eased value of a timed animation into a transform for the
 * view to draw with.
 */
#include "tovrik_ui/animation/entry_motion.h"

#include "tovrik_ui/animation/curves.h"

namespace tovrik_ui {

EntryMotion::EntryMotion(CEntryType type, int delayMs, int durationMs, QObject *parent)
    : QObject(parent), m_type(type), m_delayMs(delayMs), m_animation(durationMs, curves::easeOutCubic)
{
    connect(&m_animation, &TimedAnimation::valueChanged, this, &EntryMotion::changed);
    connect(&m_animation, &TimedAnimation::finished, this, &EntryMotion::finished);
}

void EntryMotion::start()
{
    if (m_started)
        return;
    m_started = true;
    m_animation.start(m_delayMs);
}

MotionTransform EntryMotion::transform() const
{
    const qreal t = m_animation.value();
    // Opacity follows t for every type. At t = 0.5, fadeScale is half opaque at a scale of 0.975.
    return {t, m_type == CEntryType::fadeScale ? 0.95 + 0.05 * t : 1.0,
            m_type == CEntryType::fadeUp ? QPointF(0, 0.2 * (1 - t)) : QPointF()};
}

} // namespace tovrik_ui
