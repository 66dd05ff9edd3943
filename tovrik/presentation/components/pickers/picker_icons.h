#pragma once

#include "tovrik_ui/utils/icon_data.h"

namespace tovrik {

// The glyphs of the pickers (code points of the icon font).
struct PickerIcons {
    static constexpr tovrik_ui::IconData chosen{0xE182, tovrik_ui::CIconStyle::bold}; // "check"
};

} // namespace tovrik
