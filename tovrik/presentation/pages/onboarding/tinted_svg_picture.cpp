/*
 * Rasterises an SVG at the widget's device resolution, recolours it and caches the result for
 * painting. paintEvent calls render only when the cache no longer fits.
 */
#include "tovrik/presentation/pages/onboarding/tinted_svg_picture.h"

#include "tovrik_ui/utils/svg_image.h"

#include <QPainter>

// Stands outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void initIllustrationResources()
{
    Q_INIT_RESOURCE(illustrations);
}

namespace tovrik {

TintedSvgPicture::TintedSvgPicture(QString path, Color color, QWidget *parent)
    : KitWidget(parent), m_path(std::move(path)), m_color(std::move(color))
{
    // A function-local static, so the resources are registered once, by the first picture
    // constructed.
    static const bool registered = (initIllustrationResources(), true);
    Q_UNUSED(registered);
}

QImage TintedSvgPicture::render(QSize size, qreal ratio) const
{
    const QSize natural = tovrik_ui::SvgImage::naturalSize(m_path);
    if (natural.isEmpty() || size.isEmpty())
        return {};
    const QSize canvas = (QSizeF(size) * ratio).toSize();
    // For a 300 × 200 widget at ratio 1.5 the canvas is 450 × 300; a square picture becomes 300 ×
    // 300 and is drawn 75 from the left.
    const QSize fitted = natural.scaled(canvas, Qt::KeepAspectRatio);
    const QImage picture = tovrik_ui::SvgImage::render(m_path, fitted);
    if (picture.isNull())
        return {};
    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawImage(QPoint((canvas.width() - fitted.width()) / 2, (canvas.height() - fitted.height()) / 2), picture);
    // Keep the coverage, replace the colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color());
    painter.end();
    // Set after painting, so the drawing above works in plain device pixels.
    image.setDevicePixelRatio(ratio);
    return image;
}

void TintedSvgPicture::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    if (m_cache.isNull() || m_cache.size() != size() * ratio || m_cache.devicePixelRatio() != ratio || m_cachedColor != color()) {
        m_cache = render(size(), ratio);
        m_cachedColor = color();
    }
    if (m_cache.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), m_cache);
}

} // namespace tovrik
