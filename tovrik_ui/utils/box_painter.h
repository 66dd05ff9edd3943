#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace tovrik_ui {

// A blurred shadow under a box: colour, offset and blur radius (no spread).
struct BoxShadow {
    QColor color;
    QPointF offset;
    qreal blurRadius = 0;
    bool operator==(const BoxShadow &) const = default;
};

// Corner radii of a box, clockwise from the top left.
struct CornerRadii {
    qreal topLeft = 0, topRight = 0, bottomRight = 0, bottomLeft = 0;
    static CornerRadii all(qreal r) { return {r, r, r, r}; }
    static CornerRadii top(qreal r) { return {r, r, 0, 0}; }
};

// Painting of the kit's rounded boxes: fill, inside border, shadows and dashed outlines.
class BoxPainter {
public:
    static QPainterPath roundedPath(const QRectF &rect, const CornerRadii &radii);
    // Paints the shadows of a box at `rect`, outside and under it (each blurred picture is cached).
    static void paintShadows(QPainter &painter, const QRectF &rect, const CornerRadii &radii, const QList<BoxShadow> &shadows);
    // How far a shadow of this blur radius spreads beyond its box (three sigmas).
    static int shadowMargin(qreal blurRadius);
    // Fills the box and strokes a border of `borderWidth` inside its edge (no border when 0 or in
    // the fill colour).
    static void paintBox(QPainter &painter, const QRectF &rect, const CornerRadii &radii, const QColor &fill,
                         const QColor &border = {}, qreal borderWidth = 0);
    static void paintDashedOutline(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color,
                                   qreal width, qreal dash, qreal gap);
};

} // namespace tovrik_ui
