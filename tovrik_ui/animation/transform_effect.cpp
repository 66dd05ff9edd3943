#include "tovrik_ui/animation/transform_effect.h"

#include <QPainter>

namespace tovrik_ui {

void TransformEffect::setOpacity(qreal opacity)
{
    if (opacity_ != opacity) {
        opacity_ = opacity;
        update();
    }
}

void TransformEffect::setScale(qreal scale)
{
    if (scale_ != scale) {
        scale_ = scale;
        update();
    }
}

void TransformEffect::setOffset(QPointF offset)
{
    if (offset_ != offset) {
        offset_ = offset;
        updateBoundingRect();
        update();
    }
}

QRectF TransformEffect::boundingRectFor(const QRectF &rect) const
{
    return rect.united(rect.translated(offset_));
}

void TransformEffect::draw(QPainter *painter)
{
    if (opacity_ >= 1 && scale_ == 1 && offset_.isNull()) {
        drawSource(painter);
        return;
    }
    if (opacity_ <= 0)
        return;
    QPoint origin;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &origin, QGraphicsEffect::NoPad);
    const QPointF centre = sourceBoundingRect(Qt::LogicalCoordinates).center();
    painter->save();
    painter->setOpacity(painter->opacity() * opacity_);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(offset_ + centre);
    painter->scale(scale_, scale_);
    painter->translate(-centre);
    painter->drawPixmap(origin, pixmap);
    painter->restore();
}

} // namespace tovrik_ui
