#pragma once

#include "tovrik_ui/animation/motion_wrapper.h"
#include "tovrik_ui/animation/timed_animation.h"

namespace tovrik_ui {

// Shakes its child sideways when the trigger turns from false to true: over 250 ms the child is
// moved by amplitude × (1 − t) × sin(2π × oscillations × t). A trigger that is true from the start
// or stays true does not shake.
class CShakeAnimation : public MotionWrapper {
    Q_OBJECT
public:
    CShakeAnimation(QWidget *child, bool trigger = false, int oscillations = 3, qreal amplitude = 8, QWidget *parent = nullptr);

    void setTrigger(bool trigger);
    bool trigger() const { return m_trigger; }
    // The current horizontal offset of the child.
    qreal offset() const;

private:
    bool m_trigger;
    int m_oscillations;
    qreal m_amplitude;
    TimedAnimation m_animation;
};

} // namespace tovrik_ui
