/*
 * Gives black and white at fixed opacities, and one bar height, as static members without state.
 */
#pragma once

#include <QColor>

namespace tovrik_ui {

// The kit's constants.
struct K {
    // The leading byte is the alpha: 0x33 is 51, 20 % of 255. fromRgba() keeps it, where fromRgb()
    // would make the colour opaque.
    static QColor black20() { return QColor::fromRgba(0x33000000); }
    static QColor black60() { return QColor::fromRgba(0x99000000); }
    static QColor black80() { return QColor::fromRgba(0xCC000000); }
    static QColor black100() { return QColor::fromRgba(0xFF000000); }
    static QColor white20() { return QColor::fromRgba(0x33FFFFFF); }
    static QColor white40() { return QColor::fromRgba(0x66FFFFFF); }
    static QColor white60() { return QColor::fromRgba(0x99FFFFFF); }
    static QColor white80() { return QColor::fromRgba(0xCCFFFFFF); }
    static QColor white100() { return QColor::fromRgba(0xFFFFFFFF); }

    // Navigation bar height of the tallest sheet pages.
    static constexpr int navBarHeight2XLarge = 144;
};

} // namespace tovrik_ui
