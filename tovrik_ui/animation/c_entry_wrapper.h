#pragma once

#include "tovrik_ui/animation/entry_motion.h"
#include "tovrik_ui/animation/motion_wrapper.h"

namespace tovrik_ui {

// Plays an entry animation (EntryMotion) on its child the first time it is shown. Disabled, it
// shows the child unchanged. Self-painting rows play their entry themselves
// (TappableWidget::setEntry) and need no wrapper.
class CEntryWrapper : public MotionWrapper {
    Q_OBJECT
public:
    static constexpr int defaultDurationMs = EntryMotion::defaultDurationMs;

    CEntryWrapper(QWidget *child, CEntryType type, int delayMs = 0, int durationMs = defaultDurationMs,
                  bool enabled = true, QWidget *parent = nullptr);

    // The child of a list whose entries come one after another: fading up after the stagger delay
    // of its position in the list.
    static CEntryWrapper *staggered(QWidget *child, int position);

    // The entry (none when disabled).
    const EntryMotion *entry() const { return m_entry; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    EntryMotion *m_entry = nullptr;
};

} // namespace tovrik_ui
