#pragma once

#include "tovrik_ui/theme/custom_color_scheme.h"
#include "tovrik_ui/utils/box_painter.h"

namespace tovrik_ui {

enum class CSurfaceType { card, elevated, elevated2, selected, input, transparent, subtle };

// The fills and shadows of the surface types.
struct CSurfaceColors {
    // The fill of a surface of `type` (a `selected` surface is white in the light scheme).
    static QColor fill(const CustomColorScheme &scheme, CSurfaceType type);
    // The same except that `selected` is `primary` in both schemes (dialog headers, steppers).
    static QColor headerFill(const CustomColorScheme &scheme, CSurfaceType type);
    static QList<BoxShadow> softShadow();
    static QList<BoxShadow> strongShadow();
};

} // namespace tovrik_ui
