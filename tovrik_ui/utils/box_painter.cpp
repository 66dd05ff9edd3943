#include "tovrik_ui/utils/box_painter.h"

#include "tovrik_ui/utils/alpha_blur.h"

#include <QByteArray>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QVarLengthArray>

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

// The cache key of a shadow picture: the numbers it is made from, bit for bit (cheaper than
// writing them out as text, and it is made for every box painted).
QString shadowKey(const char *kind, const QSizeF &size, const CornerRadii &radii, qreal blurRadius, const QColor &color,
                  qreal dpr, int tileColumns = 0, int tileRows = 0)
{
    const double numbers[] = {size.width(), size.height(), radii.topLeft, radii.topRight, radii.bottomRight, radii.bottomLeft,
                              blurRadius, dpr, double(color.rgba()), double(tileColumns), double(tileRows)};
    return QLatin1StringView("tovrik-ui-shadow") + QLatin1StringView(kind) + QLatin1Char(':')
        + QString::fromLatin1(QByteArray::fromRawData(reinterpret_cast<const char *>(numbers), sizeof numbers).toHex());
}

// How many times the repeated column (row) of a cut shadow picture stands in it: the sides are
// painted from that many at once.
constexpr int tileLength = 64;

// One shadow's picture cut short: the box's shape in the shadow colour, blurred, with room for the
// blur on every side, in device pixels. Only the corners need blurring: a box cut short along its
// straight sides is blurred, and the shadow of the whole box is that picture with its column
// `across.first` repeated `across.count` more times and its row `down.first` `down.count` more
// (boxes of every size then share the blurred corners, and the large ones cost no more than the
// small). The picture kept holds the repeated column `tileColumns` times and the repeated row
// `tileRows` times. Made once per cut size, radii, blur, colour and pixel ratio, then cached.
struct ShadowCut {
    QPixmap picture;
    StraightRun across, down;
    int tileColumns = 1, tileRows = 1;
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
    cut.tileColumns = cut.across.count > 0 ? tileLength : 1;
    cut.tileRows = cut.down.count > 0 ? tileLength : 1;

    const QSizeF cutBox(box.width() - cut.across.count / dpr, box.height() - cut.down.count / dpr);
    const QString key = shadowKey("-cut", cutBox, radii, blurRadius, color, dpr, cut.tileColumns, cut.tileRows);
    if (!QPixmapCache::find(key, &cut.picture)) {
        const QImage blurred = blurredShadow(cutBox, radii, sigma, color, dpr, margin,
                                             size - QSize(cut.across.count, cut.down.count));
        cut.picture = QPixmap::fromImage(stretched(blurred, cut.across.first, cut.tileColumns - 1, cut.down.first, cut.tileRows - 1));
        QPixmapCache::insert(key, cut.picture);
    }
    return cut;
}

// A span of the whole shadow's columns (rows) and the kept picture's columns (rows) it shows.
struct Span {
    int from = 0, to = 0, length = 0; // from the kept picture, to the whole shadow
    bool repeated = false;
};

// The spans of the whole shadow along one axis: the picture up to the repeated column, the
// repeats (`tile` at a time), the rest of the picture.
QVarLengthArray<Span, 16> spans(const StraightRun &run, int tile, int pictureLength)
{
    if (run.count == 0)
        return {{0, 0, pictureLength, false}};
    QVarLengthArray<Span, 16> out{{0, 0, run.first, false}};
    for (int done = 0; done < run.count + 1; done += tile)
        out.append({run.first, run.first + done, std::min(tile, run.count + 1 - done), true});
    out.append({run.first + tile, run.first + run.count + 1, pictureLength - run.first - tile, false});
    return out;
}

// The raster engine hands a fill of about a hundred rows and more to its thread pool, which costs
// more than it saves on a shadow's middle: that is filled in bands.
constexpr int bandRows = 64;

// Paints the whole shadow from its cut picture, with the shadow's top left corner at the device
// pixel `origin` of a painter that draws in device pixels: every piece straight from the kept
// picture, and the middle (all the one pixel where the repeated column and row cross) as one fill
// of that pixel, unless the painter's opacity would round a fill apart from a picture.
void paintNinePatch(QPainter &painter, const ShadowCut &cut, const QPoint &origin)
{
    const QImage image = cut.picture.toImage(); // shares the pixmap's pixels
    const bool fillMiddle = painter.opacity() == 1 && cut.across.count > 0 && cut.down.count > 0;
    for (const Span &y : spans(cut.down, cut.tileRows, image.height())) {
        for (const Span &x : spans(cut.across, cut.tileColumns, image.width())) {
            if (x.length > 0 && y.length > 0 && !(fillMiddle && x.repeated && y.repeated))
                painter.drawImage(QPoint(origin.x() + x.to, origin.y() + y.to), image, QRect(x.from, y.from, x.length, y.length));
        }
    }
    if (fillMiddle) {
        const QRgb pixel = reinterpret_cast<const QRgb *>(image.constScanLine(cut.down.first))[cut.across.first];
        const QRect middle(origin.x() + cut.across.first, origin.y() + cut.down.first, cut.across.count + 1, cut.down.count + 1);
        for (int top = middle.top(); top <= middle.bottom(); top += bandRows)
            painter.fillRect(QRect(middle.left(), top, middle.width(), std::min(bandRows, middle.bottom() + 1 - top)),
                             QColor::fromRgba(qUnpremultiply(pixel)));
    }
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
    QImage picture((QSizeF(box.width() + 2 * margin, box.height() + 2 * margin) * dpr).toSize(),
                   QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        paintNinePatch(p, cut, QPoint());
    }
    picture.setDevicePixelRatio(dpr);
    cached = QPixmap::fromImage(picture);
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
    // A painter that only moves (and scales by the pixel ratio) gets each shadow pieced together
    // from its cut picture in device pixels; one that scales or turns gets the whole picture.
    const QTransform device = painter.deviceTransform();
    const bool pieces = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster
        && device.type() <= QTransform::TxScale && qFuzzyCompare(device.m11(), dpr) && qFuzzyCompare(device.m22(), dpr);
    if (pieces) {
        painter.save();
        // The world transform that leaves the painter drawing in device pixels.
        painter.setWorldTransform(device.inverted() * painter.worldTransform());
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
