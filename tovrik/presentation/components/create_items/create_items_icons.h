#pragma once

#include "tovrik_ui/utils/icon_data.h"

namespace tovrik {

// The glyphs of the item creation and quick-add screens (code points of the icon font, regular
// style); the item's own glyphs are in `ItemIcons`.
struct CreateItemsIcons {
    static constexpr tovrik_ui::IconData duplicate{0xE1CA};       // "copy"
    static constexpr tovrik_ui::IconData clear{0xE21E};           // "eraser"
    static constexpr tovrik_ui::IconData description{0xE198};     // "clipboard-text"
    static constexpr tovrik_ui::IconData advanced{0xE22A};        // "faders-horizontal"
};

} // namespace tovrik
