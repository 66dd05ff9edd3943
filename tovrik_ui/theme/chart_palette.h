#pragma once

#include "tovrik_ui/theme/custom_color_scheme.h"

namespace tovrik_ui {

// The colour of a chart's series or bucket by its role: one of the scheme's fixed accents, or a
// colour that follows the theme (its accent, its third text colour).
enum class ChartColor { red, orange, yellow, green, purple, primary, accent, tertiary };

// The chart palette: every role's colour in `scheme`.
inline QColor chartColor(ChartColor role, const CustomColorScheme &scheme)
{
    switch (role) {
    case ChartColor::red: return scheme.red;
    case ChartColor::orange: return scheme.orange;
    case ChartColor::yellow: return scheme.yellow;
    case ChartColor::green: return scheme.green;
    case ChartColor::purple: return scheme.purple;
    case ChartColor::primary: return scheme.primary;
    case ChartColor::accent: return scheme.accent;
    case ChartColor::tertiary: return scheme.textTertiary;
    }
    return scheme.accent;
}

} // namespace tovrik_ui
