#pragma once

#include "tovrik_ui/utils/icon_data.h"

// The glyphs of the navigation (the sidebar, the top bar, the bottom bar and the more sheet), each
// named after the icon font's name of its glyph.
namespace tovrik::navigation_icons {

inline constexpr tovrik_ui::IconData arrowLeft{0xE058};
inline constexpr tovrik_ui::IconData book{0xE0E2};
inline constexpr tovrik_ui::IconData building{0xE100};
inline constexpr tovrik_ui::IconData buildings{0xE102};
inline constexpr tovrik_ui::IconData dotsThreeCircle{0xE200};
inline constexpr tovrik_ui::IconData envelope{0xE214};
inline constexpr tovrik_ui::IconData fileArrowUp{0xE61E};
inline constexpr tovrik_ui::IconData gear{0xE270};
inline constexpr tovrik_ui::IconData list{0xE2F0};
inline constexpr tovrik_ui::IconData listBullets{0xE2F2};
inline constexpr tovrik_ui::IconData listChecks{0xEADC};
inline constexpr tovrik_ui::IconData scan{0xEBB6};
inline constexpr tovrik_ui::IconData signIn{0xE428};
inline constexpr tovrik_ui::IconData signOut{0xE42A};

} // namespace tovrik::navigation_icons
