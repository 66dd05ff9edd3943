#pragma once

#include "tovrik_ui/animation/motion_transform.h"

#include <QWidget>

namespace tovrik_ui {

class TransformEffect;

// The base of the kit's wrappers around a child view that is not self-painting (entry, press,
// shake, shared element): it holds the child, filling it, and draws it with its motion through a
// graphics effect only while it moves; at rest the wrapper carries no effect. Self-painting rows,
// tiles and cards (TappableWidget) need no wrapper: they paint their motion themselves.
class MotionWrapper : public QWidget {
    Q_OBJECT
public:
    QWidget *child() const { return m_child; }
    MotionTransform transform() const { return m_transform; }
    // The effect drawing the child while it moves (none at rest).
    QGraphicsEffect *motionEffect() const;

protected:
    explicit MotionWrapper(QWidget *child, QWidget *parent = nullptr);
    void setTransform(const MotionTransform &transform);

private:
    QWidget *m_child;
    MotionTransform m_transform;
    TransformEffect *m_effect = nullptr;
};

} // namespace tovrik_ui
