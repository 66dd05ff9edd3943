#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace tovrik_ui {

// Vector pictures read through Qt's SVG image plug-in, which Qt loads with the first picture read:
// the SVG library stays out of the program's start.
class SvgImage {
public:
    // The picture's own size; empty when the file cannot be read as a picture.
    static QSize naturalSize(const QString &path);
    // The whole picture scaled to `pixels` (premultiplied ARGB, transparent around its shapes);
    // null when the file cannot be read or `pixels` is empty.
    static QImage render(const QString &path, const QSize &pixels);
};

} // namespace tovrik_ui
