#include "tovrik_ui/utils/alpha_blur.h"
#include "tovrik_ui/utils/box_painter.h"

#include <QImage>
#include <QPainter>
#include <QPixmapCache>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace tovrik_ui;

namespace {

constexpr qreal kSigmaPerBlurRadius = 0.57735;

// A shadow drawn the plain way: the whole box's shape blurred at its full size, tinted, and drawn
// where the painter draws it.
void paintReferenceShadow(QPainter &painter, const QRectF &rect, const CornerRadii &radii, const BoxShadow &shadow, qreal dpr)
{
    const int margin = BoxPainter::shadowMargin(shadow.blurRadius);
    QImage mask((QSizeF(rect.width() + 2 * margin, rect.height() + 2 * margin) * dpr).toSize(), QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr, dpr);
        p.fillPath(BoxPainter::roundedPath(QRectF(QPointF(margin, margin), rect.size()), radii), Qt::black);
    }
    if (shadow.blurRadius > 0)
        blurAlpha(mask, (shadow.blurRadius * kSigmaPerBlurRadius + 0.5) * dpr);
    QImage tinted(mask.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(Qt::transparent);
    {
        QPainter p(&tinted);
        p.drawImage(0, 0, mask);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(tinted.rect(), shadow.color);
    }
    tinted.setDevicePixelRatio(dpr);
    painter.drawImage(rect.topLeft() + shadow.offset - QPointF(margin, margin), tinted);
}

QImage canvas(qreal dpr, const QColor &background = Qt::transparent)
{
    QImage image((QSizeF(720, 260) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(background);
    return image;
}

int differingPixels(const QImage &a, const QImage &b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            differing += lineA[x] != lineB[x];
    }
    return differing;
}

const QColor kShade(20, 30, 40, 60);

// Shadows are blurred at their corners only and pieced together from that picture: every pixel
// must still be the one the blur of the whole box gives.
TEST(BoxShadowTest, PaintsThePixelsOfTheWholeBoxBlurred)
{
    struct Case {
        QRectF rect;
        CornerRadii radii;
        BoxShadow shadow;
        qreal dpr;
    };
    const Case cases[] = {
        // A card and a wider one of the same height (sharing their corners), fractional sizes.
        {QRectF(40, 30, 300, 80), CornerRadii::all(12), {kShade, QPointF(0, 4), 16}, 1},
        {QRectF(40, 30, 560, 80), CornerRadii::all(12), {kShade, QPointF(0, 4), 16}, 1},
        {QRectF(40.5, 30, 396.5, 101.25), CornerRadii::all(16), {kShade, QPointF(0, 2), 8}, 1},
        // Uneven radii (one large corner), a sharp box, a small blur, a second pixel ratio.
        {QRectF(30, 20, 420, 180), CornerRadii{40, 0, 8, 0}, {kShade, QPointF(2, 6), 24}, 1},
        {QRectF(30, 20, 420, 180), CornerRadii::top(24), {kShade, QPointF(0, -3), 2}, 1.5},
        {QRectF(30, 20, 200, 60), CornerRadii::all(0), {kShade, QPointF(0, 1), 4}, 2},
        // A box smaller than its corners' room: nothing to cut.
        {QRectF(30, 20, 30, 24), CornerRadii::all(12), {kShade, QPointF(0, 4), 16}, 1},
        // An opaque shadow colour.
        {QRectF(30, 20, 200, 60), CornerRadii::all(6), {QColor(10, 200, 90), QPointF(0, 2), 6}, 1.5},
        // No blur: the box's own shape, offset.
        {QRectF(30.25, 20, 300, 90), CornerRadii::all(10), {kShade, QPointF(0, 3), 0}, 1.5},
    };
    QPixmapCache::clear();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.width() << "x" << c.rect.height() << " blur " << c.shadow.blurRadius
                                        << " dpr " << c.dpr);
        QImage painted = canvas(c.dpr), expected = canvas(c.dpr);
        {
            QPainter p(&painted);
            BoxPainter::paintShadows(p, c.rect, c.radii, {c.shadow});
        }
        {
            QPainter p(&expected);
            paintReferenceShadow(p, c.rect, c.radii, c.shadow, c.dpr);
        }
        EXPECT_EQ(differingPixels(painted, expected), 0);
    }
}

// The shadow is pieced together in device pixels from one origin, placed where the raster engine
// places a whole picture drawn at the same point: fractional points, moved painters, every pixel
// ratio, over what is already painted, faded, clipped, and under a painter that scales or turns it.
TEST(BoxShadowTest, PaintsAsTheWholePictureUnderEveryPainter)
{
    struct Case {
        const char *name;
        qreal dpr;
        std::function<void(QPainter &)> setUp;
        QColor background = Qt::transparent;
    };
    const auto moved = [](qreal dx, qreal dy) { return [=](QPainter &p) { p.translate(dx, dy); }; };
    const Case cases[] = {
        {"fractional point", 1, moved(0.5, 0.25)},
        {"fractional point, ratio 1.5", 1.5, moved(0.25, 0.75)},
        {"odd point, ratio 1.5", 1.5, moved(1, 3)},
        {"moved, ratio 2", 2, moved(7.25, -3.5)},
        {"ratio 1.25", 1.25, moved(0.4, 0.6)},
        {"over an opaque ground", 1, moved(0.5, 0.5), QColor(200, 210, 190)},
        {"over a translucent ground, ratio 2", 2, moved(0.3, 0), QColor(90, 40, 10, 130)},
        {"antialiased", 1.5, [](QPainter &p) { p.setRenderHint(QPainter::Antialiasing); p.translate(0.5, 0.5); }},
        {"faded", 2, [](QPainter &p) { p.setOpacity(0.4); p.translate(0.25, 0); }, QColor(250, 250, 250)},
        {"clipped to a region", 1,
         [](QPainter &p) { p.setClipRegion(QRegion(0, 0, 200, 260) + QRegion(260, 40, 300, 100)); p.translate(0.25, 0.5); }},
        {"scaled", 1, [](QPainter &p) { p.scale(1.3, 0.8); }},
        {"turned", 1, [](QPainter &p) { p.translate(360, 0); p.rotate(30); }},
    };
    const QRectF rect(40.5, 30.25, 420.75, 140.5);
    const CornerRadii radii{16, 16, 8, 12};
    const QList<BoxShadow> shadows{
        {kShade, QPointF(0, 4), 16}, {QColor(0, 0, 0, 25), QPointF(1, 1), 3}, {QColor(250, 128, 7, 201), QPointF(-2, 0), 6}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QPixmapCache::clear();
        QImage painted = canvas(c.dpr, c.background), expected = canvas(c.dpr, c.background);
        {
            QPainter p(&painted);
            c.setUp(p);
            BoxPainter::paintShadows(p, rect, radii, shadows);
        }
        {
            QPainter p(&expected);
            c.setUp(p);
            for (const BoxShadow &shadow : shadows)
                paintReferenceShadow(p, rect, radii, shadow, c.dpr);
        }
        EXPECT_EQ(differingPixels(painted, expected), 0);
    }
}

} // namespace
