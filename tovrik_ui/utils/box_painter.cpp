#include "tovrik_ui/utils/box_painter.h"

#include "tovrik_ui/utils/alpha_blur.h"

#include <QImage>
#include <QPaintEngine>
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

// `alpha` (a channel scaled to 0..255) of a premultiplied 8-bit channel, rounded as the raster
// engine rounds it.
inline uint scaledChannel(uint channel, uint alpha)
{
    const uint t = channel * alpha;
    return (t + (t >> 8) + 0x80) >> 8;
}

// The mask's alpha in `color`: the pixels the raster engine paints when the mask is drawn onto a
// clear picture and the colour filled over it "source in", computed straight (a painter would
// hand these large blends to its thread pool).
QImage tinted(const QImage &mask, const QColor &color)
{
    // The colour premultiplied as the engine fills it.
    QImage one(1, 1, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&one);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(0, 0, 1, 1, color);
    }
    const QRgb premultiplied = reinterpret_cast<const QRgb *>(one.constScanLine(0))[0];
    QImage out(mask.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < mask.height(); ++y) {
        const uchar *in = mask.constScanLine(y);
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            const uint a = in[x];
            line[x] = scaledChannel(qAlpha(premultiplied), a) << 24 | scaledChannel(qRed(premultiplied), a) << 16
                | scaledChannel(qGreen(premultiplied), a) << 8 | scaledChannel(qBlue(premultiplied), a);
        }
    }
    return out;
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
    return tinted(mask, color);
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

QString shadowKey(const char *kind, const QSizeF &size, const CornerRadii &radii, qreal blurRadius, const QColor &color,
                  qreal dpr)
{
    return QStringLiteral("tovrik-ui-shadow%1:%2x%3:%4:%5:%6:%7:%8:%9")
               .arg(QLatin1StringView(kind)).arg(size.width()).arg(size.height()).arg(radii.topLeft).arg(radii.topRight)
               .arg(radii.bottomRight).arg(radii.bottomLeft).arg(blurRadius)
        + QStringLiteral(":%1:%2").arg(color.rgba()).arg(dpr);
}

// One shadow's picture cut short: the box's shape in the shadow colour, blurred, with room for the
// blur on every side, in device pixels. Only the corners need blurring: a box cut short along its
// straight sides is blurred, and the shadow of the whole box is that picture with its column
// `across.first` repeated `across.count` more times and its row `down.first` `down.count` more
// (boxes of every size then share the blurred corners, and the large ones cost no more than the
// small). Made once per cut size, radii, blur, colour and pixel ratio, then cached.
struct ShadowCut {
    QPixmap picture;
    StraightRun across, down;
};

ShadowCut cutShadow(const QSizeF &box, const CornerRadii &givenRadii, qreal blurRadius, const QColor &color, qreal dpr,
                    int margin)
{
    const CornerRadii radii = clampedRadii(box, givenRadii);
    const QSize size = (QSizeF(box.width() + 2 * margin, box.height() + 2 * margin) * dpr).toSize();
    const qreal sigma = shadowSigma(blurRadius) * dpr;
    const int reach = sigma > 0 ? blurAlphaReach(sigma) : 0;
    // The cut box keeps room for twice the largest radius, so that its radii stay unclamped.
    const qreal keep = margin + 2 * std::max({radii.topLeft, radii.topRight, radii.bottomRight, radii.bottomLeft});
    ShadowCut cut;
    cut.across = straightRun(keep, margin + box.width() - std::max(radii.topRight, radii.bottomRight), dpr, reach);
    cut.down = straightRun(keep, margin + box.height() - std::max(radii.bottomLeft, radii.bottomRight), dpr, reach);

    const QSizeF cutBox(box.width() - cut.across.count / dpr, box.height() - cut.down.count / dpr);
    const QString key = shadowKey("-cut", cutBox, radii, blurRadius, color, dpr);
    if (!QPixmapCache::find(key, &cut.picture)) {
        cut.picture = QPixmap::fromImage(blurredShadow(cutBox, radii, sigma, color, dpr, margin,
                                                       size - QSize(cut.across.count, cut.down.count)));
        QPixmapCache::insert(key, cut.picture);
    }
    return cut;
}

// The whole shadow as one picture, for painters that scale or turn it. Cached per box size.
QPixmap fullShadowPixmap(const QSizeF &box, const CornerRadii &radii, qreal blurRadius, const QColor &color, qreal dpr,
                         int margin)
{
    const QString key = shadowKey("", box, radii, blurRadius, color, dpr);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    const ShadowCut cut = cutShadow(box, radii, blurRadius, color, dpr, margin);
    QImage picture = stretched(cut.picture.toImage(), cut.across.first, cut.across.count, cut.down.first, cut.down.count);
    picture.setDevicePixelRatio(dpr);
    cached = QPixmap::fromImage(picture);
    QPixmapCache::insert(key, cached);
    return cached;
}

// A span of the whole shadow's columns (rows) and the cut picture's columns (rows) it shows: as
// they are, or one of them repeated over the span.
struct Span {
    int from = 0, length = 0; // in the cut picture
    int to = 0, toLength = 0; // in the whole shadow
};

// The spans of the whole shadow along one axis: the cut picture up to and with the repeated
// column, the repeats, the rest of the cut picture.
int spans(const StraightRun &run, int cutLength, Span out[3])
{
    if (run.count == 0) {
        out[0] = {0, cutLength, 0, cutLength};
        return 1;
    }
    const int head = run.first + 1;
    out[0] = {0, head, 0, head};
    out[1] = {run.first, 1, head, run.count};
    out[2] = {head, cutLength - head, head + run.count, cutLength - head};
    return 3;
}

// The raster engine hands a fill or a stretched picture of about a hundred rows and more to its
// thread pool, which costs more than it saves on a shadow's pieces: those are painted in bands.
constexpr int bandRows = 64;

// Paints the whole shadow from its cut picture, with the shadow's top left corner at the device
// pixel `origin` of a painter that draws in device pixels: the corners and the sides' ends as
// they are, the repeated column and row stretched, and the middle (all one pixel) as one fill of
// that pixel (or that pixel stretched under a painter's opacity, which a fill would round apart).
void paintNinePatch(QPainter &painter, const ShadowCut &cut, const QPoint &origin)
{
    Span columns[3], rows[3];
    const int columnCount = spans(cut.across, cut.picture.width(), columns);
    const int rowCount = spans(cut.down, cut.picture.height(), rows);
    const QImage image = cut.picture.toImage(); // shares the pixmap's pixels
    const bool fillMiddle = painter.opacity() == 1;
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 0; c < columnCount; ++c) {
            const Span &x = columns[c], &y = rows[r];
            if (x.length == 0 || y.length == 0)
                continue;
            const QRect target(origin.x() + x.to, origin.y() + y.to, x.toLength, y.toLength);
            const QRect source(x.from, y.from, x.length, y.length);
            if (source.size() == target.size()) {
                painter.drawImage(target.topLeft(), image, source);
                continue;
            }
            const bool middle = x.length < x.toLength && y.length < y.toLength;
            const QColor pixel = QColor::fromRgba(qUnpremultiply(reinterpret_cast<const QRgb *>(image.constScanLine(y.from))[x.from]));
            for (int top = 0; top < target.height(); top += bandRows) {
                const int height = std::min(bandRows, target.height() - top);
                const QRect band(target.x(), target.y() + top, target.width(), height);
                if (middle && fillMiddle)
                    painter.fillRect(band, pixel);
                else
                    painter.drawImage(band, image, y.length == 1 ? source : QRect(source.x(), source.y() + top, source.width(), height));
            }
        }
    }
}
} // namespace

int BoxPainter::shadowMargin(qreal blurRadius) { return static_cast<int>(std::ceil(shadowSigma(blurRadius) * 3)); }

void BoxPainter::paintShadows(QPainter &painter, const QRectF &rect, const CornerRadii &radii, const QList<BoxShadow> &shadows)
{
    if (rect.isEmpty())
        return;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // A painter that only moves (and scales by the pixel ratio) gets each shadow pieced together
    // from its cut picture in device pixels; one that scales or turns gets the whole picture.
    const QTransform device = painter.deviceTransform();
    const bool pieces = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster
        && device.type() <= QTransform::TxScale && qFuzzyCompare(device.m11(), dpr) && qFuzzyCompare(device.m22(), dpr);
    if (pieces) {
        painter.save();
        // The world transform that leaves the painter drawing in device pixels.
        painter.setWorldTransform(device.inverted() * painter.worldTransform());
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    for (const BoxShadow &shadow : shadows) {
        if (shadow.color.alpha() == 0)
            continue;
        const int margin = shadowMargin(shadow.blurRadius);
        const QPointF topLeft = rect.topLeft() + shadow.offset - QPointF(margin, margin);
        if (pieces) {
            // Where the raster engine puts a picture drawn at a fractional point: its nearest pixel.
            const QPointF at = device.map(topLeft);
            paintNinePatch(painter, cutShadow(rect.size(), radii, shadow.blurRadius, shadow.color, dpr, margin),
                           QPoint(qRound(at.x()), qRound(at.y())));
        } else {
            painter.drawPixmap(topLeft, fullShadowPixmap(rect.size(), radii, shadow.blurRadius, shadow.color, dpr, margin));
        }
    }
    if (pieces)
        painter.restore();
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
