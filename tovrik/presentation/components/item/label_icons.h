#pragma once

#include "tovrik_ui/utils/icon_data.h"

namespace tovrik {

// The glyphs a label shows without an icon of its own (code points of the icon font, regular style).
struct LabelIcons {
    static constexpr tovrik_ui::IconData location{0xE2C2}; // "house"
    static constexpr tovrik_ui::IconData type{0xE5D4};     // "wrench"
    static constexpr tovrik_ui::IconData tag{0xE478};      // "tag"
    static constexpr tovrik_ui::IconData noKind{0xE74A};   // "dog"
    static constexpr tovrik_ui::IconData noParent{0xEDBC}; // "empty"
};

} // namespace tovrik
