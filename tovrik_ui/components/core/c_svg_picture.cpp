#include "tovrik_ui/components/core/c_svg_picture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace tovrik_ui {

CSvgPicture::CSvgPicture(QString path, QWidget *parent) : KitWidget(parent), m_path(std::move(path))
{
    const QSvgRenderer renderer(m_path);
    if (renderer.isValid())
        m_natural = renderer.defaultSize();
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
    const QSize fitted = m_natural.scaled(size(), Qt::KeepAspectRatio);
    if (fitted.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(fitted) * ratio).toSize();
    if (m_cache.size() != pixels) {
        m_cache = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_cache.fill(Qt::transparent);
        QSvgRenderer renderer(m_path);
        QPainter imagePainter(&m_cache);
        renderer.render(&imagePainter, QRectF(QPointF(0, 0), QSizeF(pixels)));
        imagePainter.end();
        m_cache.setDevicePixelRatio(ratio);
    }
    QPainter painter(this);
    painter.drawImage(QPointF((width() - fitted.width()) / 2.0, (height() - fitted.height()) / 2.0), m_cache);
}

} // namespace tovrik_ui
