#pragma once

#include "tovrik_ui/utils/icon_data.h"

// The glyphs of the selection and filter sheets, each named after the icon font's name of its glyph (its style
// after the name when not the regular one).
namespace tovrik::selection_icons {

inline constexpr tovrik_ui::IconData arrowDown{0xE03E};
inline constexpr tovrik_ui::IconData arrowUp{0xE08E};
inline constexpr tovrik_ui::IconData calendarBlank{0xE10A};
inline constexpr tovrik_ui::IconData calendarMinus{0xEA14};
inline constexpr tovrik_ui::IconData calendarPlus{0xE714};
inline constexpr tovrik_ui::IconData checkCircle{0xE184};
inline constexpr tovrik_ui::IconData circleHalf{0xE18C};
inline constexpr tovrik_ui::IconData moon{0xE330};
inline constexpr tovrik_ui::IconData prohibit{0xE3DE};
inline constexpr tovrik_ui::IconData question{0xE3E8};
inline constexpr tovrik_ui::IconData sliders{0xE432};
inline constexpr tovrik_ui::IconData sun{0xE472};
inline constexpr tovrik_ui::IconData user{0xE4C2};

} // namespace tovrik::selection_icons
