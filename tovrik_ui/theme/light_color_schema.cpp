/*
 * Builds the light colour scheme on the first call and returns that one object from then on,
 * filled through the same SchemeColors fields as the dark one.
 */
#include "tovrik_ui/constants/k.h"
#include "tovrik_ui/theme/custom_color_scheme.h"

namespace tovrik_ui {

const CustomColorScheme &lightColorScheme()
{
    // A function-local static is built once even when threads race for the first call. The
    // translucent colours written as numbers here are black, not white: 0x66000000 is black at
    // 102/255, or 40%, and 0x1A000000 at 26/255, about 10%.
    static const CustomColorScheme scheme(Brightness::light, SchemeColors{
        .background = QColor::fromRgba(0xFFEFF2F6),
        .sheetBackground = QColor::fromRgba(0xFFEFF2F6),
        .surfaceCard = QColor::fromRgba(0xFFFFFFFF),
        .surfaceInput = QColor::fromRgba(0xFFFFFFFF),
        .surfaceElevated = QColor::fromRgba(0xFFFFFFFF),
        .surfaceElevated2 = QColor::fromRgba(0xFFFFFFFF),
        .surfaceSubtle = QColor::fromRgba(0xFFF0F1FE),
        .textPrimary = QColor::fromRgba(0xFF0F0F1B),
        .textSecondary = QColor::fromRgba(0xFF242830),
        .textTertiary = QColor::fromRgba(0xFF515663),
        .textDisabled = QColor::fromRgba(0xFF86868B),
        .accent = QColor::fromRgba(0xFF7C7FF2),
        .accentGray = QColor::fromRgba(0xFF9CA3AF),
        .skeletonBase = K::black20(),
        .skeletonHighlight = QColor::fromRgba(0x66000000),
        .divider = QColor::fromRgba(0xFFC6CAD2),
        .border = QColor::fromRgba(0xFFB7B9BC),
        .borderSelected = QColor::fromRgba(0xFF000000),
        .overlay = QColor::fromRgba(0x33000000),
        .shadow = QColor::fromRgba(0x1A000000),
    });
    return scheme;
}

} // namespace tovrik_ui
