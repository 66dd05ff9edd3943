#pragma once

#include "tovrik_ui/utils/icon_data.h"

// The glyphs of the settings screens, each named after the icon font's name of its glyph (with its style after the name when
// it is not the regular one).
namespace tovrik::settings_icons {

inline constexpr tovrik_ui::IconData arrowSquareOut{0xE5DE};
inline constexpr tovrik_ui::IconData bug{0xE5F4};
inline constexpr tovrik_ui::IconData cloudArrowUp{0xE1AE};
inline constexpr tovrik_ui::IconData envelopeSimple{0xE218};
inline constexpr tovrik_ui::IconData export_{0xEAF0};
inline constexpr tovrik_ui::IconData fileText{0xE23A};
inline constexpr tovrik_ui::IconData graduationCap{0xE62C};
inline constexpr tovrik_ui::IconData palette{0xE6C8};
inline constexpr tovrik_ui::IconData scan{0xEBB6};
inline constexpr tovrik_ui::IconData scroll{0xEB7A};
inline constexpr tovrik_ui::IconData shieldCheck{0xE40C};
inline constexpr tovrik_ui::IconData terminal{0xE47E};
inline constexpr tovrik_ui::IconData translate{0xE4A2};

} // namespace tovrik::settings_icons
