#pragma once

#include "tovrik_ui/utils/icon_data.h"

// The glyphs of the history screens, each named after the icon font's name of its glyph (its style
// after the name when not the regular one).
namespace tovrik::history_icons {

inline constexpr tovrik_ui::IconData arrowCounterClockwise{0xE038};
inline constexpr tovrik_ui::IconData arrowRight{0xE06C};
inline constexpr tovrik_ui::IconData calendarBlank{0xE10A};
inline constexpr tovrik_ui::IconData checkCircle{0xE184};
inline constexpr tovrik_ui::IconData hash{0xE2A2};
inline constexpr tovrik_ui::IconData noteBlank{0xE34A};
inline constexpr tovrik_ui::IconData package{0xE390};
inline constexpr tovrik_ui::IconData plusMinus{0xE3D8};
inline constexpr tovrik_ui::IconData ruler{0xE6B8};
inline constexpr tovrik_ui::IconData sparkle{0xE6A2};
inline constexpr tovrik_ui::IconData tagSimple{0xE47A};
inline constexpr tovrik_ui::IconData treeStructure{0xE67C};
inline constexpr tovrik_ui::IconData user{0xE4C2};

} // namespace tovrik::history_icons
