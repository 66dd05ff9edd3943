#pragma once

#include "tovrik_ui/animation/motion_transform.h"

#include <QGraphicsEffect>

namespace tovrik_ui {

// Draws a widget (with its children) with a motion, without touching its layout. MotionWrapper
// installs one only while its child moves.
class TransformEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    using QGraphicsEffect::QGraphicsEffect;

    MotionTransform transform() const { return m_transform; }
    void setTransform(const MotionTransform &transform);

    QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    MotionTransform m_transform;
};

} // namespace tovrik_ui
