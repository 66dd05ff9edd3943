#pragma once

#include "tovrik_ui/utils/icon_data.h"

// The glyphs of the label sheets: creating, editing and choosing labels, each named after the icon font's name of its glyph (its style
// after the name when not the regular one).
namespace tovrik::label_sheet_icons {

inline constexpr tovrik_ui::IconData bell{0xE0CE};
inline constexpr tovrik_ui::IconData book{0xE0E2};
inline constexpr tovrik_ui::IconData briefcase{0xE0EE};
inline constexpr tovrik_ui::IconData camera{0xE10E};
inline constexpr tovrik_ui::IconData coffee{0xE1C2};
inline constexpr tovrik_ui::IconData envelope{0xE214};
inline constexpr tovrik_ui::IconData flag{0xE244};
inline constexpr tovrik_ui::IconData folder{0xE24A};
inline constexpr tovrik_ui::IconData gear{0xE270};
inline constexpr tovrik_ui::IconData gift{0xE276};
inline constexpr tovrik_ui::IconData heart{0xE2A8};
inline constexpr tovrik_ui::IconData house{0xE2C2};
inline constexpr tovrik_ui::IconData laptop{0xE586};
inline constexpr tovrik_ui::IconData phone{0xE3B8};
inline constexpr tovrik_ui::IconData shoppingCart{0xE41E};
inline constexpr tovrik_ui::IconData star{0xE46A};
inline constexpr tovrik_ui::IconData treeStructure{0xE67C};
inline constexpr tovrik_ui::IconData user{0xE4C2};
inline constexpr tovrik_ui::IconData wrench{0xE5D4};

} // namespace tovrik::label_sheet_icons
