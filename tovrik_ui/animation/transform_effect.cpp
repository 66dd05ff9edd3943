#include "tovrik_ui/animation/transform_effect.h"

#include <QPainter>

namespace tovrik_ui {

void TransformEffect::setOpacity(qreal opacity)
{
    if (m_opacity != opacity) {
        m_opacity = opacity;
        update();
    }
}

void TransformEffect::setScale(qreal scale)
{
    if (m_scale != scale) {
        m_scale = scale;
        update();
    }
}

void TransformEffect::setOffset(QPointF offset)
{
    if (m_offset != offset) {
        m_offset = offset;
        updateBoundingRect();
        update();
    }
}

QRectF TransformEffect::boundingRectFor(const QRectF &rect) const
{
    return rect.united(rect.translated(m_offset));
}

void TransformEffect::draw(QPainter *painter)
{
    if (m_opacity >= 1 && m_scale == 1 && m_offset.isNull()) {
        drawSource(painter);
        return;
    }
    if (m_opacity <= 0)
        return;
    QPoint origin;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &origin, QGraphicsEffect::NoPad);
    const QPointF centre = sourceBoundingRect(Qt::LogicalCoordinates).center();
    painter->save();
    painter->setOpacity(painter->opacity() * m_opacity);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(m_offset + centre);
    painter->scale(m_scale, m_scale);
    painter->translate(-centre);
    painter->drawPixmap(origin, pixmap);
    painter->restore();
}

} // namespace tovrik_ui
