/*
 * Applies an entry motion's transform to the wrapped child, starting the motion from the show
 * event.
 */
#include "tovrik_ui/animation/c_entry_wrapper.h"

#include "tovrik_ui/animation/c_animation_config.h"

namespace tovrik_ui {

CEntryWrapper::CEntryWrapper(QWidget *child, CEntryType type, int delayMs, int durationMs, bool enabled, QWidget *parent)
    : MotionWrapper(child, parent)
{
    if (!enabled)
        return;
    m_entry = new EntryMotion(type, delayMs, durationMs, this);
    // Puts the child in the motion's initial state before it is first shown, without waiting for a
    // change signal.
    setTransform(m_entry->transform());
    connect(m_entry, &EntryMotion::changed, this, [this] { setTransform(m_entry->transform()); });
}

CEntryWrapper *CEntryWrapper::staggered(QWidget *child, int position)
{
    return new CEntryWrapper(child, CEntryType::fadeUp, CAnimationConfig::calculateStaggerDelay(position));
}

void CEntryWrapper::showEvent(QShowEvent *event)
{
    MotionWrapper::showEvent(event);
    // A disabled wrapper has no motion to start.
    if (m_entry)
        m_entry->start();
}

} // namespace tovrik_ui
