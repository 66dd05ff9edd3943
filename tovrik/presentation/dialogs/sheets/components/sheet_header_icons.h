#pragma once

#include "tovrik_ui/utils/icon_data.h"

#include <QMargins>

namespace tovrik {

// The glyphs and the tap area of the sheet header's buttons.
struct SheetHeaderIcons {
    static constexpr tovrik_ui::IconData back{0xE058};      // "arrow-left"
    static constexpr tovrik_ui::IconData close{0xE4F6};     // "x"
    static constexpr tovrik_ui::IconData more{0xE1FE};      // "dots-three"
    // Around the 24 of the icon, so that each button is a 40 × 40 target.
    static constexpr QMargins padding{8, 8, 8, 8};
};

} // namespace tovrik
