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

    qreal opacity() const { return m_opacity; }
    qreal scale() const { return m_scale; }
    QPointF offset() const { return m_offset; }
    void setOpacity(qreal opacity);
    void setScale(qreal scale);
    void setOffset(QPointF offset);

    QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    qreal m_opacity = 1;
    qreal m_scale = 1;
    QPointF m_offset;
};

} // namespace tovrik_ui
