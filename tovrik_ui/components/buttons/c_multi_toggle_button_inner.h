#pragma once

#include "tovrik_ui/theme/custom_color_scheme.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/text_block.h"

#include <QRectF>
#include <QSizeF>

class QPainter;

namespace tovrik_ui {

// One option of a multi-toggle button: padding 24 × 8 around an optional 16 icon (gap 6) and the
// text in regular 14. The base layer draws it filled with surfaceElevated; the active layer draws
// only its content, white when active and tertiary otherwise.
struct CMultiToggleButtonInner {
    static constexpr qreal paddingH = 24, paddingV = 8, iconSize = 16, iconGap = 6;

    static QSizeF naturalSize(const TextBlock &text, const IconData &icon);
    static void paintFill(QPainter &painter, const QRectF &rect, qreal radius, const QColor &fill);
    static void paintContent(QPainter &painter, const QRectF &rect, const TextBlock &text, const IconData &icon,
                             const QColor &color);
};

} // namespace tovrik_ui
