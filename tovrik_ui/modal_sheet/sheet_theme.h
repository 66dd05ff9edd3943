#pragma once

#include "tovrik_ui/theme/custom_color_scheme.h"

#include <QColor>

#include <optional>

namespace tovrik_ui {

// How every modal sheet looks and behaves unless its options, its page or its type say otherwise.
// The defaults are the application's: the scheme's sheet background and shadow, a barrier of black
// at 54 %, the drag handle in primaryLight, no dragging, no top-bar elevation, a 72-high top bar.
// The top bar is always present and visible, and content scrolling is clamped at the edges.
struct SheetTheme {
    std::optional<QColor> backgroundColor{}; // none: the scheme's sheetBackground
    QColor barrierColor = QColor::fromRgba(0x8A000000);
    std::optional<QColor> dragHandleColor{}; // none: the scheme's primaryLight
    bool enableDrag = false;
    std::optional<QColor> shadowColor{}; // none: the scheme's shadow (under an elevated top bar)
    int topBarElevation = 0;
    int navBarHeight = 72;

    QColor background(const CustomColorScheme &scheme) const { return backgroundColor.value_or(scheme.sheetBackground); }
    QColor shadow(const CustomColorScheme &scheme) const { return shadowColor.value_or(scheme.shadow); }
    QColor dragHandle(const CustomColorScheme &scheme) const { return dragHandleColor.value_or(scheme.primaryLight); }
};

} // namespace tovrik_ui
