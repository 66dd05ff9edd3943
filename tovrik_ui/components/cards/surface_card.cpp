/*
 * Paints a card's rounded panel and casts its shadow from one outline, rect() with m_radius, and
 * one look(), so a subclass that overrides surfaceLook() changes fill, border and shadows
 * together.
 */
#include "tovrik_ui/components/cards/surface_card.h"

#include <QPainter>

namespace tovrik_ui {

SurfaceCard::SurfaceCard(CSurfaceType type, QWidget *parent)
    : ArrangedWidget(parent), m_type(type),
      m_shadowCaster(this, [this] { return BoxShadowCaster::Config{QRectF(rect()), CornerRadii::all(m_radius), look().shadows}; })
{
}

CSurface::Look SurfaceCard::surfaceLook() const { return CSurface::resolve(scheme(), m_type); }

QRectF SurfaceCard::contentBox(qreal width, const QMarginsF &padding)
{
    // With a 2-pixel border and 16 pixels of padding on both sides, a 200-pixel card gives x = 18
    // and a width of 164.
    const qreal b = CSurface::borderWidth;
    return QRectF(b + padding.left(), b + padding.top(), width - 2 * b - padding.left() - padding.right(), 0);
}

void SurfaceCard::paintSurface(QPainter &painter) const
{
    const CSurface::Look l = look();
    BoxPainter::paintBox(painter, QRectF(rect()), CornerRadii::all(m_radius), l.fill, l.border, CSurface::borderWidth);
}

QPainterPath SurfaceCard::inkShape() const { return BoxPainter::roundedPath(QRectF(rect()), CornerRadii::all(m_radius)); }

} // namespace tovrik_ui
