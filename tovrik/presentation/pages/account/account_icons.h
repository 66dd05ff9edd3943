#pragma once

#include "tovrik_ui/utils/icon_data.h"

// The glyphs of the account and organisation screens beyond organization_icons.h, each named after
// the icon font's name of its glyph.
namespace tovrik::account_icons {

inline constexpr tovrik_ui::IconData arrowsClockwise{0xE094};
inline constexpr tovrik_ui::IconData envelope{0xE214};
inline constexpr tovrik_ui::IconData eye{0xE220};
inline constexpr tovrik_ui::IconData eyeSlash{0xE224};

} // namespace tovrik::account_icons
