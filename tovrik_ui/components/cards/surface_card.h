#pragma once

#include "tovrik_ui/components/cards/arranged_widget.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/utils/box_shadow_caster.h"

#include <QMarginsF>

namespace tovrik_ui {

// The base of the kit's self-painting cards: a rounded panel with a CSurface look (fill, a
// 2-pixel border inside its edge, the light scheme's shadow cast outside the widget) and parts
// laid out by the subclass (ArrangedWidget).
class SurfaceCard : public ArrangedWidget {
    Q_OBJECT
public:
    explicit SurfaceCard(CSurfaceType type = CSurfaceType::card, QWidget *parent = nullptr);

    // The look painted now (the subclass's surfaceLook()).
    CSurface::Look look() const { return surfaceLook(); }
    qreal radius() const { return m_radius; }

protected:
    // The surface's look; by default the type's own (CSurface::resolve).
    virtual CSurface::Look surfaceLook() const;

    CSurfaceType surfaceType() const { return m_type; }
    // The content box at `width` inside the border and `padding` (its top at the card's top
    // padding; its height is left to the parts).
    static QRectF contentBox(qreal width, const QMarginsF &padding);
    // Re-reads the shadow after the look changed.
    void refreshShadow() { m_shadowCaster.refresh(); }

    // Paints the panel (fill and border) over the whole widget.
    void paintSurface(QPainter &painter) const;
    QPainterPath inkShape() const override;

private:
    CSurfaceType m_type;
    qreal m_radius = 12;
    BoxShadowCaster m_shadowCaster; // reads the members above
};

} // namespace tovrik_ui
