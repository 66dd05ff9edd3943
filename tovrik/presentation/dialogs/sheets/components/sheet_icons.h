#pragma once

#include "tovrik_ui/utils/icon_data.h"

// The glyphs the sheets' shared parts draw, each named after the icon font's name of its glyph (its style
// after the name when not the regular one).
namespace tovrik::sheet_icons {

inline constexpr tovrik_ui::IconData crown{0xE614};
inline constexpr tovrik_ui::IconData globeBold{0xE288, tovrik_ui::CIconStyle::bold};
inline constexpr tovrik_ui::IconData shieldCheck{0xE40C};
inline constexpr tovrik_ui::IconData user{0xE4C2};

} // namespace tovrik::sheet_icons
