#pragma once

#include "tovrik_ui/theme/custom_color_scheme.h"

#include <QPalette>

namespace tovrik_ui {

// The theme data of the toolkit's own controls (scroll areas, line edits, menus) for a scheme:
// window and base colours from the scheme's background and input surfaces, text in its text
// colours, highlight in `primary` and the text cursor/selection accents in `primaryLight`.
class CMaterialThemeData {
public:
    explicit CMaterialThemeData(const CustomColorScheme &scheme) : m_scheme(scheme) {}
    QPalette themeData() const;

private:
    const CustomColorScheme &m_scheme;
};

} // namespace tovrik_ui
