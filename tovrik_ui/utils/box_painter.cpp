#include "tovrik_ui/utils/box_painter.h"

#include <QImage>
#include <QPainter>
#include <QPixmapCache>

#include <cmath>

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
// Three passes of a box blur approximate a Gaussian of the given sigma (alpha channel only).
void blurAlpha(QImage &img, qreal sigma)
{
    const int box = std::max(1, static_cast<int>(std::round(sigma * 1.7)));
    const int w = img.width(), h = img.height();
    std::vector<int> line(std::max(w, h));
    for (int pass = 0; pass < 3; ++pass) {
        for (int dir = 0; dir < 2; ++dir) {
            const int n = dir == 0 ? w : h, m = dir == 0 ? h : w;
            for (int j = 0; j < m; ++j) {
                auto at = [&](int i) -> uchar & { return dir == 0 ? img.scanLine(j)[i] : img.scanLine(i)[j]; };
                for (int i = 0; i < n; ++i)
                    line[i] = at(i);
                int sum = 0;
                const int half = box / 2;
                for (int i = -half - 1; i < half; ++i)
                    sum += (i >= 0 && i < n) ? line[i] : 0;
                for (int i = 0; i < n; ++i) {
                    const int add = i + half, sub = i - half - 1;
                    sum += (add < n) ? line[add] : 0;
                    sum -= (sub >= 0) ? line[sub] : 0;
                    at(i) = static_cast<uchar>(sum / (2 * half + 1));
                }
            }
        }
    }
}
} // namespace

void BoxPainter::paintShadows(QPainter &painter, const QRectF &rect, const CornerRadii &radii, const QList<BoxShadow> &shadows)
{
    for (const BoxShadow &shadow : shadows) {
        const qreal sigma = shadow.blurRadius > 0 ? shadow.blurRadius * 0.57735 + 0.5 : 0;
        const int margin = static_cast<int>(std::ceil(sigma * 3));
        const QSize size(static_cast<int>(std::ceil(rect.width())) + 2 * margin, static_cast<int>(std::ceil(rect.height())) + 2 * margin);
        const QString key = QStringLiteral("ordova-shadow:%1x%2:%3:%4:%5:%6:%7")
                                .arg(size.width()).arg(size.height()).arg(radii.topLeft).arg(radii.topRight)
                                .arg(radii.bottomRight).arg(radii.bottomLeft).arg(sigma);
        QImage mask;
        QPixmap cached;
        if (!QPixmapCache::find(key, &cached)) {
            mask = QImage(size, QImage::Format_Alpha8);
            mask.fill(0);
            {
                QPainter p(&mask);
                p.setRenderHint(QPainter::Antialiasing);
                p.fillPath(roundedPath(QRectF(margin, margin, rect.width(), rect.height()), radii), Qt::black);
            }
            if (sigma > 0)
                blurAlpha(mask, sigma);
            cached = QPixmap::fromImage(mask);
            QPixmapCache::insert(key, cached);
        }
        // Colour the cached alpha mask with the shadow colour.
        QImage tinted(cached.size(), QImage::Format_ARGB32_Premultiplied);
        tinted.fill(Qt::transparent);
        {
            QPainter p(&tinted);
            p.drawPixmap(0, 0, cached);
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(tinted.rect(), shadow.color);
        }
        painter.drawImage(rect.topLeft() + shadow.offset - QPointF(margin, margin), tinted);
    }
}

void BoxPainter::paintBox(QPainter &painter, const QRectF &rect, const CornerRadii &radii, const QColor &fill,
                          const QColor &border, qreal borderWidth)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(rect, radii), fill);
    if (borderWidth > 0 && border.isValid() && border.alpha() > 0) {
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
