#pragma once

#include <QGraphicsEffect>
#include <QPointF>

namespace tovrik_ui {

// Draws a widget (with its children) at an opacity, scaled about its centre and moved by an
// offset, without touching its layout. The kit's entry, press and shake motions use it.
class TransformEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    using QGraphicsEffect::QGraphicsEffect;

    qreal opacity() const { return opacity_; }
    qreal scale() const { return scale_; }
    QPointF offset() const { return offset_; }
    void setOpacity(qreal opacity);
    void setScale(qreal scale);
    void setOffset(QPointF offset);

    QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    qreal opacity_ = 1;
    qreal scale_ = 1;
    QPointF offset_;
};

} // namespace tovrik_ui
