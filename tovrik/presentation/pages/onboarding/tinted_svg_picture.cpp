#include "tovrik/presentation/pages/onboarding/tinted_svg_picture.h"

#include <QPainter>
#include <QSvgRenderer>

static void initIllustrationResources()
{
    Q_INIT_RESOURCE(illustrations);
}

namespace tovrik {

TintedSvgPicture::TintedSvgPicture(QString path, QColor color, QWidget *parent)
    : KitWidget(parent), m_path(std::move(path)), m_color(color)
{
    static const bool registered = (initIllustrationResources(), true);
    Q_UNUSED(registered);
}

QImage TintedSvgPicture::render(QSize size, qreal ratio) const
{
    QSvgRenderer renderer(m_path);
    if (!renderer.isValid() || size.isEmpty())
        return {};
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QSizeF picture = renderer.defaultSize();
    picture.scale(QSizeF(size), Qt::KeepAspectRatio);
    const QRectF target(QPointF((size.width() - picture.width()) / 2, (size.height() - picture.height()) / 2), picture);
    renderer.render(&painter, target);
    // Keep the coverage, replace the colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), m_color);
    return image;
}

void TintedSvgPicture::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    if (m_cache.isNull() || m_cache.size() != size() * ratio || m_cache.devicePixelRatio() != ratio)
        m_cache = render(size(), ratio);
    if (m_cache.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), m_cache);
}

} // namespace tovrik
