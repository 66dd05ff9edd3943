/*
 * Renders a widget into an image and, when a folder is configured, stores it there as a PNG.
 */
#include "support/screenshot.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace testsupport {

QImage renderScreenshot(QWidget &widget, qreal scale)
{
    QImage image(widget.size() * scale, QImage::Format_ARGB32_Premultiplied);
    // A 420 × 100 widget at scale 2 fills 840 × 200 pixels, because painting stays in logical
    // units.
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

QString saveScreenshot(QWidget &widget, const QString &name, const QString &variant)
{
    const QString dir = qEnvironmentVariable("ORDOVA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return {};
    QDir().mkpath(dir);
    const QImage image = renderScreenshot(widget, 2);
    const QString file = QDir(dir).filePath(name + QLatin1Char('-') + variant + QStringLiteral(".png"));
    return image.save(file) ? file : QString();
}

} // namespace testsupport
