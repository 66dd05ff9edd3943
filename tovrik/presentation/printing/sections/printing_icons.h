#pragma once

#include "tovrik_ui/utils/icon_data.h"

namespace tovrik {

// The glyphs of the printing screens (code points of the icon font, regular style); the item's own
// glyphs (tag, cube, pin, printer) are in `ItemIcons`.
struct PrintingIcons {
    static constexpr tovrik_ui::IconData emptySlot{0xE3D4};       // "plus"
    static constexpr tovrik_ui::IconData verification{0xE40C};    // "shield-check"
    static constexpr tovrik_ui::IconData printerFault{0xE4E0};    // "warning"
    static constexpr tovrik_ui::IconData bluetooth{0xE0DA};       // "bluetooth"
    static constexpr tovrik_ui::IconData saveToDevice{0xE20C};    // "download-simple"
    static constexpr tovrik_ui::IconData share{0xE408};           // "share-network"
};

} // namespace tovrik
