#include "tovrik_ui/utils/shadow_effect.h"

#include <QPainter>

namespace tovrik_ui {

void ShadowEffect::draw(QPainter *painter)
{
    const Spec spec = spec_();
    if (!spec.shadows.isEmpty()) {
        // The painter is in the coordinates of the widget's parent; the source rect locates it.
        const QRectF logical = sourceBoundingRect(Qt::LogicalCoordinates);
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        BoxPainter::paintShadows(*painter, spec.box.translated(logical.topLeft()), spec.radii, spec.shadows);
        painter->restore();
    }
    drawSource(painter);
}

} // namespace tovrik_ui
