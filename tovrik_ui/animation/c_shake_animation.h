#pragma once

#include "tovrik_ui/animation/timed_animation.h"

#include <QWidget>

namespace tovrik_ui {

class TransformEffect;

// Shakes its child sideways when the trigger turns from false to true: over 250 ms the child is
// moved by amplitude × (1 − t) × sin(2π × oscillations × t). A trigger that is true from the start
// or stays true does not shake.
class CShakeAnimation : public QWidget {
    Q_OBJECT
public:
    CShakeAnimation(QWidget *child, bool trigger = false, int oscillations = 3, qreal amplitude = 8, QWidget *parent = nullptr);

    void setTrigger(bool trigger);
    bool trigger() const { return m_trigger; }
    // The current horizontal offset of the child.
    qreal offset() const;

private:
    QWidget *m_child;
    bool m_trigger;
    int m_oscillations;
    qreal m_amplitude;
    TransformEffect *m_effect;
    TimedAnimation m_animation;
};

} // namespace tovrik_ui
