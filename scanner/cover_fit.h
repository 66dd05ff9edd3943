#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>

namespace scanner {

// A frame shown to fill a view, keeping its aspect and cropping what overflows (centred).
struct CoverFit {
    qreal scale = 1;
    // Where the frame's top left lies in the view (negative on the overflowing side).
    QPointF offset;

    static CoverFit of(QSize frame, QSizeF view);
    // The frame's rectangle in view coordinates.
    QRectF frameInView(QSize frame) const { return {offset, QSizeF(frame) * scale}; }
    // The frame pixels under a rectangle of the view, clipped to the frame (empty when none).
    QRect viewToFrame(const QRectF &inView, QSize frame) const;
};

} // namespace scanner
