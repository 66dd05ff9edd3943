/*
 * Puts a motion onto a painter without saving its state, so the caller restores it.
 */
#include "tovrik_ui/animation/motion_transform.h"

#include <QPainter>

namespace tovrik_ui {

void MotionTransform::apply(QPainter &painter, const QRectF &rect) const
{
    if (isAtRest())
        return;
    // Multiplying keeps a fade the painter already carries.
    if (opacity < 1)
        painter.setOpacity(painter.opacity() * opacity);
    if (!offset.isNull())
        painter.translate(offset);
    if (scale != 1) {
        // Moving the centre to the origin and back keeps it fixed while scaling.
        const QPointF c = rect.center();
        painter.translate(c);
        painter.scale(scale, scale);
        painter.translate(-c);
    }
}

} // namespace tovrik_ui
