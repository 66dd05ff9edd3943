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

// The radii `roundedPath` draws for a box of this size.
CornerRadii clampedRadii(const QSizeF &box, const CornerRadii &radii)
{
    auto clamp = [&](qreal v) { return std::max<qreal>(0, std::min({v, box.width() / 2, box.height() / 2})); };
    return {clamp(radii.topLeft), clamp(radii.topRight), clamp(radii.bottomRight), clamp(radii.bottomLeft)};
}

// The straight part of a side that can be cut from a shadow's picture, in device pixels: the
// blurred picture is alike in every column (row) whose neighbours within the blur's reach all cross
// the box straight, clear of the corners that end at `start` and begin at `end` (logical, from the
// picture's edge). The first such column stays; `count` more are alike.
struct StraightRun {
    int first = 0;
    int count = 0;
};

StraightRun straightRun(qreal start, qreal end, qreal dpr, int reach)
{
    // One pixel more on each side than the corners need, against rounding.
    const int first = static_cast<int>(std::ceil(start * dpr)) + 1 + reach;
    const int last = static_cast<int>(std::floor(end * dpr)) - 2 - reach;
    return last > first ? StraightRun{first, last - first} : StraightRun{};
}

// The shadow in the shadow colour: the box's shape blurred, with `margin` of room on every side,
// in a picture of `size` device pixels.
QImage blurredShadow(const QSizeF &box, const CornerRadii &radii, qreal sigma, const QColor &color, qreal dpr, int margin,
                     const QSize &size)
{
    QImage mask(size, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr, dpr);
        p.fillPath(BoxPainter::roundedPath(QRectF(QPointF(margin, margin), box), radii), Qt::black);
    }
    if (sigma > 0)
        blurAlpha(mask, sigma);
    QImage tinted(mask.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(Qt::transparent);
    QPainter p(&tinted);
    p.drawImage(0, 0, mask);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(tinted.rect(), color);
    return tinted;
}

// `picture` with its column `column` repeated `columns` more times and its row `row` `rows` more.
QImage stretched(const QImage &picture, int column, int columns, int row, int rows)
{
    if (columns == 0 && rows == 0)
        return picture;
    QImage out(picture.width() + columns, picture.height() + rows, picture.format());
    for (int y = 0; y < out.height(); ++y) {
        const int sourceRow = y <= row ? y : std::max(row, y - rows);
        const auto *in = reinterpret_cast<const quint32 *>(picture.constScanLine(sourceRow));
        auto *line = reinterpret_cast<quint32 *>(out.scanLine(y));
        std::copy(in, in + column, line);
        std::fill(line + column, line + column + columns + 1, in[column]);
        std::copy(in + column + 1, in + picture.width(), line + column + columns + 1);
    }
    return out;
}

// The picture of one shadow: the box's shape in the shadow colour, blurred, with room for the
// blur on every side. Made once per size, radii, blur, colour and pixel ratio, then cached.
// Only the corners need blurring: a box cut short along its straight sides is blurred, and the
// middle column and row of its picture are repeated to the full size (boxes of every size then
// share the blurred corners, and the large ones cost no more than the small).
QPixmap shadowPixmap(const QSizeF &box, const CornerRadii &givenRadii, qreal blurRadius, const QColor &color, qreal dpr,
                     int margin)
{
    const auto key = [&](const char *kind, const QSizeF &size, const CornerRadii &radii) {
        return QStringLiteral("tovrik-ui-shadow%1:%2x%3:%4:%5:%6:%7:%8:%9")
            .arg(QLatin1StringView(kind)).arg(size.width()).arg(size.height()).arg(radii.topLeft).arg(radii.topRight)
            .arg(radii.bottomRight).arg(radii.bottomLeft).arg(blurRadius)
            + QStringLiteral(":%1:%2").arg(color.rgba()).arg(dpr);
    };
    const QString fullKey = key("", box, givenRadii);
    QPixmap cached;
    if (QPixmapCache::find(fullKey, &cached))
        return cached;

    const CornerRadii radii = clampedRadii(box, givenRadii);
    const QSize size = (QSizeF(box.width() + 2 * margin, box.height() + 2 * margin) * dpr).toSize();
    const qreal sigma = shadowSigma(blurRadius) * dpr;
    const int reach = sigma > 0 ? blurAlphaReach(sigma) : 0;
    // The cut box keeps room for twice the largest radius, so that its radii stay unclamped.
    const qreal keep = margin + 2 * std::max({radii.topLeft, radii.topRight, radii.bottomRight, radii.bottomLeft});
    const StraightRun across = straightRun(keep, margin + box.width() - std::max(radii.topRight, radii.bottomRight), dpr, reach);
    const StraightRun down = straightRun(keep, margin + box.height() - std::max(radii.bottomLeft, radii.bottomRight), dpr, reach);

    const QSizeF cut(box.width() - across.count / dpr, box.height() - down.count / dpr);
    const QString cutKey = key("-cut", cut, radii);
    QPixmap cutPicture;
    if (!QPixmapCache::find(cutKey, &cutPicture)) {
        cutPicture = QPixmap::fromImage(blurredShadow(cut, radii, sigma, color, dpr, margin,
                                                      size - QSize(across.count, down.count)));
        QPixmapCache::insert(cutKey, cutPicture);
    }
    QImage picture = stretched(cutPicture.toImage(), across.first, across.count, down.first, down.count);
    picture.setDevicePixelRatio(dpr);
    cached = QPixmap::fromImage(picture);
    QPixmapCache::insert(fullKey, cached);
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
