#include "tovrik_ui/utils/box_painter.h"

#include "tovrik_ui/utils/alpha_blur.h"

#include <QImage>
#include <QPainter>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tovrik_ui {

QPainterPath BoxPainter::roundedPath(const QRectF &r, const CornerRadii &c)
{
    auto clampR = [&](qreal v) { return std::max<qreal>(0, std::min({v, r.width() / 2, r.height() / 2})); };
    const qreal tl = clampR(c.topLeft), tr = clampR(c.topRight), br = clampR(c.bottomRight), bl = clampR(c.bottomLeft);
    QPainterPath path;
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    if (tr > 0)
        path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    if (br > 0)
        path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    if (bl > 0)
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    if (tl > 0)
        path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

namespace {
// The blur radius of a box shadow as a Gaussian sigma.
qreal shadowSigma(qreal blurRadius) { return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0; }

// The picture of one shadow: the box's shape in the shadow colour, blurred, with room for the
// blur on every side. Made once per size, radii, blur, colour and pixel ratio, then cached.
QPixmap shadowPixmap(const QSizeF &box, const CornerRadii &radii, qreal blurRadius, const QColor &color, qreal dpr,
                     int margin)
{
    const QString key = QStringLiteral("tovrik-ui-shadow:%1x%2:%3:%4:%5:%6:%7:%8:%9")
                            .arg(box.width()).arg(box.height()).arg(radii.topLeft).arg(radii.topRight)
                            .arg(radii.bottomRight).arg(radii.bottomLeft).arg(blurRadius).arg(color.rgba()).arg(dpr);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    const QSizeF logical(box.width() + 2 * margin, box.height() + 2 * margin);
    QImage mask((logical * dpr).toSize(), QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr, dpr);
        p.fillPath(BoxPainter::roundedPath(QRectF(QPointF(margin, margin), box), radii), Qt::black);
    }
    const qreal sigma = shadowSigma(blurRadius) * dpr;
    if (sigma > 0)
        blurAlpha(mask, sigma);
    QImage tinted(mask.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(Qt::transparent);
    {
        QPainter p(&tinted);
        p.drawImage(0, 0, mask);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(tinted.rect(), color);
    }
    tinted.setDevicePixelRatio(dpr);
    cached = QPixmap::fromImage(tinted);
    QPixmapCache::insert(key, cached);
    return cached;
}
} // namespace

int BoxPainter::shadowMargin(qreal blurRadius) { return static_cast<int>(std::ceil(shadowSigma(blurRadius) * 3)); }

void BoxPainter::paintShadows(QPainter &painter, const QRectF &rect, const CornerRadii &radii, const QList<BoxShadow> &shadows)
{
    if (rect.isEmpty())
        return;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    for (const BoxShadow &shadow : shadows) {
        if (shadow.color.alpha() == 0)
            continue;
        const int margin = shadowMargin(shadow.blurRadius);
        const QPixmap picture = shadowPixmap(rect.size(), radii, shadow.blurRadius, shadow.color, dpr, margin);
        painter.drawPixmap(rect.topLeft() + shadow.offset - QPointF(margin, margin), picture);
    }
}

void BoxPainter::paintBox(QPainter &painter, const QRectF &rect, const CornerRadii &radii, const QColor &fill,
                          const QColor &border, qreal borderWidth)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(rect, radii), fill);
    // A border in the fill colour is invisible: stroked over a translucent fill it would double
    // the alpha along the edge.
    if (borderWidth > 0 && border.isValid() && border.alpha() > 0 && border != fill) {
        const qreal half = borderWidth / 2;
        const QRectF inner = rect.adjusted(half, half, -half, -half);
        const CornerRadii r{std::max<qreal>(0, radii.topLeft - half), std::max<qreal>(0, radii.topRight - half),
                            std::max<qreal>(0, radii.bottomRight - half), std::max<qreal>(0, radii.bottomLeft - half)};
        painter.strokePath(roundedPath(inner, r), QPen(border, borderWidth));
    }
    painter.restore();
}

void BoxPainter::paintDashedOutline(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color,
                                    qreal width, qreal dash, qreal gap)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setDashPattern({dash / width, gap / width});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(roundedPath(rect, CornerRadii::all(radius)));
    painter.restore();
}

} // namespace tovrik_ui
