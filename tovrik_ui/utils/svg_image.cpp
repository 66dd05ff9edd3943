/*
 * Reads an SVG file's size or rasterises it through QImageReader, opening a new reader for each
 * call and keeping nothing between calls.
 */
#include "tovrik_ui/utils/svg_image.h"

#include <QImageReader>

namespace tovrik_ui {

namespace {
const QByteArray kFormat = QByteArrayLiteral("svg");
} // namespace

QSize SvgImage::naturalSize(const QString &path)
{
    QImageReader reader(path, kFormat);
    const QSize size = reader.size();
    return size.isValid() ? size : QSize();
}

QImage SvgImage::render(const QString &path, const QSize &pixels)
{
    if (pixels.isEmpty())
        return {};
    QImageReader reader(path, kFormat);
    // Set before reading, so the shapes are rasterised at the target size instead of a finished
    // bitmap being stretched.
    reader.setScaledSize(pixels);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    return image.format() == QImage::Format_ARGB32_Premultiplied ? image
                                                                 : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace tovrik_ui
