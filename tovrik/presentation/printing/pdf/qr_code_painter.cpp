#include "tovrik/presentation/printing/pdf/qr_code_painter.h"

#include <qrencode.h>

#include <QCache>
#include <QMutex>
#include <QPainter>

#include <stdexcept>

namespace tovrik {

namespace {

// The shapes of the codes drawn last. A shape takes tens of kilobytes; copies of one label come
// one after another, so a short memory serves them all.
constexpr qsizetype kCachedShapes = 64;
// How far a module's rounded corner reaches, in modules (0.5 turns a lone module into a dot).
constexpr double kRadius = 0.5;
// Modules overlap their neighbours by this much, so that no hairline shows between them.
constexpr double kOverlap = 0.02;

QrCodeShape makeShape(const QString &text)
{
    const QByteArray data = text.toUtf8();
    QRcode *code = QRcode_encodeData(static_cast<int>(data.size()), reinterpret_cast<const unsigned char *>(data.constData()), 0, QR_ECLEVEL_L);
    if (!code)
        throw std::runtime_error("the label code does not fit a QR code: " + text.toStdString());
    const int n = code->width;
    const auto dark = [code, n](int x, int y) { return x >= 0 && y >= 0 && x < n && y < n && (code->data[y * n + x] & 1); };
    QrCodeShape shape{.modules = n, .path = {}};
    shape.path.setFillRule(Qt::WindingFill);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (!dark(x, y))
                continue;
            const bool left = dark(x - 1, y), right = dark(x + 1, y), up = dark(x, y - 1), down = dark(x, y + 1);
            const QRectF r(x - kOverlap, y - kOverlap, 1 + 2 * kOverlap, 1 + 2 * kOverlap);
            const double tl = (!left && !up) ? kRadius : 0, tr = (!right && !up) ? kRadius : 0;
            const double br = (!right && !down) ? kRadius : 0, bl = (!left && !down) ? kRadius : 0;
            QPainterPath &p = shape.path;
            p.moveTo(r.left() + tl, r.top());
            p.lineTo(r.right() - tr, r.top());
            if (tr > 0)
                p.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
            p.lineTo(r.right(), r.bottom() - br);
            if (br > 0)
                p.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
            p.lineTo(r.left() + bl, r.bottom());
            if (bl > 0)
                p.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
            p.lineTo(r.left(), r.top() + tl);
            if (tl > 0)
                p.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
            p.closeSubpath();
        }
    }
    QRcode_free(code);
    return shape;
}

} // namespace

std::shared_ptr<const QrCodeShape> QrCodePainter::shapeFor(const QString &text)
{
    using Shared = std::shared_ptr<const QrCodeShape>;
    static QMutex mutex;
    static QCache<QString, Shared> cache(kCachedShapes);
    {
        QMutexLocker lock(&mutex);
        if (const Shared *found = cache.object(text))
            return *found;
    }
    auto shape = std::make_shared<const QrCodeShape>(makeShape(text));
    QMutexLocker lock(&mutex);
    cache.insert(text, new Shared(shape));
    return shape;
}

void QrCodePainter::paint(QPainter &painter, const QRectF &square, const QString &text)
{
    const auto shape = shapeFor(text);
    if (shape->modules <= 0)
        return;
    // The square holds the code and its quiet zone of four modules on every side: text, frames and
    // neighbouring labels then stay clear of it, and a camera that sees many labels finds each.
    const int span = shape->modules + 2 * kQuietModules;
    painter.save();
    painter.translate(square.topLeft());
    painter.scale(square.width() / span, square.height() / span);
    painter.translate(kQuietModules, kQuietModules);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(shape->path);
    painter.restore();
}

} // namespace tovrik
