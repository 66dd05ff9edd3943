/*
 * Paints a widget through a changing transform. setTransform() stores it and asks for a repaint,
 * boundingRectFor() tells Qt which area may be touched, and draw() paints a pixmap of the widget
 * under the transform.
 */
#include "tovrik_ui/animation/transform_effect.h"

#include <QPainter>

namespace tovrik_ui {

void TransformEffect::setTransform(const MotionTransform &transform)
{
    if (transform == m_transform)
        return;
    // Only the offset enters boundingRectFor(), so other changes need just the repaint.
    const bool moved = transform.offset != m_transform.offset;
    m_transform = transform;
    if (moved)
        updateBoundingRect();
    update();
}

// Covers both the resting and the shifted place: a widget 100 wide, moved 20 to the right, gets
// 120.
QRectF TransformEffect::boundingRectFor(const QRectF &rect) const { return rect.united(rect.translated(m_transform.offset)); }

void TransformEffect::draw(QPainter *painter)
{
    if (m_transform.isAtRest()) {
        drawSource(painter);
        return;
    }
    // A widget of no size (not laid out yet) has nothing to show, and grabbing it makes Qt warn.
    if (m_transform.opacity <= 0 || sourceBoundingRect(Qt::LogicalCoordinates).isEmpty())
        return;
    QPoint origin;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &origin, QGraphicsEffect::NoPad);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    m_transform.apply(*painter, sourceBoundingRect(Qt::LogicalCoordinates));
    painter->drawPixmap(origin, pixmap);
    painter->restore();
}

} // namespace tovrik_ui
