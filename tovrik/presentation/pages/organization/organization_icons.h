/*
 * Gives the icons of the organisation screens names by role, as compile-time constants, so a
 * screen asks for "verify" or "removeMember" and the glyph behind it can be changed in one place.
 */
#pragma once

#include "tovrik_ui/utils/icon_data.h"

// The icons of the organisation screens.
namespace tovrik::organization_icons {

// The code points lie in Unicode's private use area, so they draw these pictures only in the icon
// font that assigns them.
inline constexpr tovrik_ui::IconData organization{0xE102};                           // "buildings"
// The only entry that names a style; the others leave it to the default of IconData.
inline constexpr tovrik_ui::IconData checked{0xE184, tovrik_ui::CIconStyle::fill};     // "check-circle"
inline constexpr tovrik_ui::IconData offline{0xE1B6};                                // "cloud-slash"
inline constexpr tovrik_ui::IconData create{0xE3D6};                                 // "plus-circle"
inline constexpr tovrik_ui::IconData invitation{0xE218};                             // "envelope-simple"
inline constexpr tovrik_ui::IconData openDetail{0xE13A};                             // "caret-right"
inline constexpr tovrik_ui::IconData verify{0xE606};                                 // "seal-check"
inline constexpr tovrik_ui::IconData usageHome{0xE2C2};                              // "house"
inline constexpr tovrik_ui::IconData usageSchool{0xE62C};                            // "graduation-cap"
inline constexpr tovrik_ui::IconData usageWork{0xE0EE};                              // "briefcase"
inline constexpr tovrik_ui::IconData usageEmpty{0xE602};                             // "circle-dashed"
inline constexpr tovrik_ui::IconData changeRole{0xE40C};                             // "shield-check"
inline constexpr tovrik_ui::IconData removeMember{0xE4CE};                           // "user-minus"

} // namespace tovrik::organization_icons
