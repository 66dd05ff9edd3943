#pragma once

#include "tovrik_ui/utils/icon_data.h"

#include <QColor>
#include <QFont>
#include <QRectF>

class QPainter;

namespace tovrik_ui {

// Draws icon-font glyphs, centred in a square of the icon size. A duotone icon is two layers:
// the glyph at its own code point faded to 20 %, and above it the glyph one code point higher.
class IconPainter {
public:
    static QString family(CIconStyle style);
    static QFont font(CIconStyle style, qreal size);
    // Paints `icon` at `size` centred in `box` (nothing for a null icon).
    static void paint(QPainter &painter, const QRectF &box, const IconData &icon, qreal size, const QColor &color);
    // Whether the font of the icon's style has a glyph for its code point.
    static bool hasGlyph(const IconData &icon);
};

} // namespace tovrik_ui
