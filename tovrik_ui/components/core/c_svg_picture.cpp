/*
 * Draws an SVG file from a cached raster image. The natural size read in the constructor decides
 * whether anything is drawn and gives the aspect ratio; paintEvent() renders again when the cached
 * image does not have the pixel size needed.
 */
#include "tovrik_ui/components/core/c_svg_picture.h"

#include "tovrik_ui/utils/svg_image.h"

#include <QPainter>

namespace tovrik_ui {

CSvgPicture::CSvgPicture(QString path, QWidget *parent) : KitWidget(parent), m_path(std::move(path))
{
    m_natural = SvgImage::naturalSize(m_path);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize CSvgPicture::sizeHint() const
{
    return m_natural.isEmpty() ? QSize(0, 0) : m_natural;
}

void CSvgPicture::paintEvent(QPaintEvent *)
{
    if (m_natural.isEmpty())
        return;
    // A 100 × 50 picture in a 300 × 300 widget becomes 300 × 150, drawn 75 down; at a device pixel
    // ratio of 2 the cache holds 600 × 300 pixels.
    const QSize fitted = m_natural.scaled(size(), Qt::KeepAspectRatio);
    if (fitted.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(fitted) * ratio).toSize();
    if (m_cache.size() != pixels) {
        m_cache = SvgImage::render(m_path, pixels);
        if (m_cache.isNull())
            return;
        // Without the ratio, drawImage() would draw the image too large on a high-density screen.
        m_cache.setDevicePixelRatio(ratio);
    }
    QPainter painter(this);
    painter.drawImage(QPointF((width() - fitted.width()) / 2.0, (height() - fitted.height()) / 2.0), m_cache);
}

} // namespace tovrik_ui
