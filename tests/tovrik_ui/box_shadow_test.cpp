#include "tovrik_ui/utils/alpha_blur.h"
#include "tovrik_ui/utils/box_painter.h"

#include <QImage>
#include <QPainter>
#include <QPixmapCache>

#include <gtest/gtest.h>

#include <cmath>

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

QImage canvas(qreal dpr)
{
    QImage image((QSizeF(720, 260) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    return image;
}

// Shadows are blurred at their corners only and stretched along their sides: every pixel must
// still be the one the blur of the whole box gives.
TEST(BoxShadowTest, PaintsThePixelsOfTheWholeBoxBlurred)
{
    struct Case {
        QRectF rect;
        CornerRadii radii;
        BoxShadow shadow;
        qreal dpr;
    };
    const QColor shade(20, 30, 40, 60);
    const Case cases[] = {
        // A card and a wider one of the same height (sharing their corners), fractional sizes.
        {QRectF(40, 30, 300, 80), CornerRadii::all(12), {shade, QPointF(0, 4), 16}, 1},
        {QRectF(40, 30, 560, 80), CornerRadii::all(12), {shade, QPointF(0, 4), 16}, 1},
        {QRectF(40.5, 30, 396.5, 101.25), CornerRadii::all(16), {shade, QPointF(0, 2), 8}, 1},
        // Uneven radii (one large corner), a sharp box, a small blur, a second pixel ratio.
        {QRectF(30, 20, 420, 180), CornerRadii{40, 0, 8, 0}, {shade, QPointF(2, 6), 24}, 1},
        {QRectF(30, 20, 420, 180), CornerRadii::top(24), {shade, QPointF(0, -3), 2}, 1.5},
        {QRectF(30, 20, 200, 60), CornerRadii::all(0), {shade, QPointF(0, 1), 4}, 2},
        // A box smaller than its corners' room: nothing to cut.
        {QRectF(30, 20, 30, 24), CornerRadii::all(12), {shade, QPointF(0, 4), 16}, 1},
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
        int differing = 0;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x)
                differing += painted.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

} // namespace
