/*
 * Stores the child's current motion and creates or removes the graphics effect that draws it.
 */
#include "tovrik_ui/animation/motion_wrapper.h"

#include "tovrik_ui/animation/transform_effect.h"
#include "tovrik_ui/layout/layout_box.h"

namespace tovrik_ui {

MotionWrapper::MotionWrapper(QWidget *child, QWidget *parent) : QWidget(parent), m_child(child)
{
    Column{child}.attachTo(this);
}

QGraphicsEffect *MotionWrapper::motionEffect() const { return m_effect; }

void MotionWrapper::setTransform(const MotionTransform &transform)
{
    // Stored before the rest check, so transform() also reports the tiny remainder of a settled
    // spring.
    m_transform = transform;
    if (transform.isAtRest()) {
        if (m_effect) {
            setGraphicsEffect(nullptr); // deletes it
            m_effect = nullptr;
        }
        return;
    }
    // One effect serves the whole motion; later frames only update it.
    if (!m_effect) {
        m_effect = new TransformEffect(this);
        setGraphicsEffect(m_effect);
    }
    m_effect->setTransform(transform);
}

} // namespace tovrik_ui
