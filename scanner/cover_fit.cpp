/*
 * Works out how a frame is scaled and centred to cover a view, and maps view rectangles back to
 * frame pixels.
 */
#include "scanner/cover_fit.h"

#include <algorithm>
#include <cmath>

namespace scanner {

CoverFit CoverFit::of(QSize frame, QSizeF view)
{
    if (frame.isEmpty() || view.isEmpty())
        return {};
    // The larger ratio covers both sides: a 100x50 frame in a 100x100 view gets scale 2 and offset
    // (-50, 0).
    const qreal scale = std::max(view.width() / frame.width(), view.height() / frame.height());
    return {scale, QPointF((view.width() - frame.width() * scale) / 2, (view.height() - frame.height() * scale) / 2)};
}

QRect CoverFit::viewToFrame(const QRectF &inView, QSize frame) const
{
    const QPointF topLeft = (inView.topLeft() - offset) / scale;
    const QPointF bottomRight = (inView.bottomRight() - offset) / scale;
    // Rounds outward, so partly covered pixels count; QRect's bottom right is inclusive, hence the
    // -1.
    const QRect pixels(QPoint(int(std::floor(topLeft.x())), int(std::floor(topLeft.y()))),
                       QPoint(int(std::ceil(bottomRight.x())) - 1, int(std::ceil(bottomRight.y())) - 1));
    return pixels.intersected(QRect(QPoint(0, 0), frame));
}

} // namespace scanner
