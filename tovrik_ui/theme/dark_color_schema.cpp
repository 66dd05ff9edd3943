/*
 * Builds the dark colour scheme once and hands callers that same object, so schemes can be
 * compared by address; SchemeColors carries the values that differ from the light scheme.
 */
#include "tovrik_ui/constants/k.h"
#include "tovrik_ui/theme/custom_color_scheme.h"

namespace tovrik_ui {

const CustomColorScheme &darkColorScheme()
{
    // fromRgba() reads 0xAARRGGBB and keeps the alpha, so 0x33FFFFFF is white at 51/255, or 20%.
    // The initialisers must follow the field order of SchemeColors, and a field left out would
    // become an invalid QColor.
    static const CustomColorScheme scheme(Brightness::dark, SchemeColors{
        .background = QColor::fromRgba(0xFF1E1E26),
        .sheetBackground = QColor::fromRgba(0xFF282937),
        .surfaceCard = QColor::fromRgba(0xFF282937),
        .surfaceInput = QColor::fromRgba(0xFF313243),
        .surfaceElevated = QColor::fromRgba(0xFF3A3B4F),
        .surfaceElevated2 = QColor::fromRgba(0xFF45465E),
        .surfaceSubtle = QColor::fromRgba(0xFF24242D),
        .textPrimary = K::white100(),
        .textSecondary = K::white80(),
        .textTertiary = K::white60(),
        .textDisabled = K::white40(),
        .accent = QColor::fromRgba(0xFF5155D1),
        .accentGray = QColor::fromRgba(0xFF5A5A6C),
        .skeletonBase = QColor::fromRgba(0x33FFFFFF),
        .skeletonHighlight = QColor::fromRgba(0x99FFFFFF),
        .divider = K::white20(),
        .border = QColor::fromRgba(0x66FFFFFF),
        .borderSelected = QColor::fromRgba(0xFF5155D1),
        .overlay = K::black60(),
        .shadow = K::black100(),
    });
    return scheme;
}

} // namespace tovrik_ui
