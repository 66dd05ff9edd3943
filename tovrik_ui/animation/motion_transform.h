#pragma once

#include <QPointF>
#include <QRectF>

#include <cmath>

class QPainter;

namespace tovrik_ui {

// Where a moving view is drawn relative to its place: faded to an opacity, scaled about its
// centre and moved by an offset. Entry, press, shake and slide motions are each one; a view that
// moves in several ways at once draws the combination.
struct MotionTransform {
    qreal opacity = 1;
    qreal scale = 1;
    QPointF offset;

    // At rest within what a spring leaves when it settles (it is not snapped to its end value):
    // drawn as no motion at all.
    bool isAtRest() const
    {
        return opacity >= 0.999 && std::abs(scale - 1) < 0.001 && std::abs(offset.x()) < 0.01 && std::abs(offset.y()) < 0.01;
    }
    // This motion and then `other` (opacities and scales multiply, offsets add).
    MotionTransform then(const MotionTransform &other) const
    {
        return {opacity * other.opacity, scale * other.scale, offset + other.offset};
    }
    // Applies the motion to a painter that draws the view inside `rect`.
    void apply(QPainter &painter, const QRectF &rect) const;

    bool operator==(const MotionTransform &) const = default;
};

} // namespace tovrik_ui
