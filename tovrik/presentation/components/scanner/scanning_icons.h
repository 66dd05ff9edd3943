#pragma once

#include "tovrik_ui/utils/icon_data.h"

namespace tovrik {

// The glyphs of the scanner and the scanning screens (code points of the icon font, regular style).
struct ScanningIcons {
    static constexpr tovrik_ui::IconData scan{0xEBB6};            // "scan"
    static constexpr tovrik_ui::IconData verify{0xE606};          // "seal-check"
    static constexpr tovrik_ui::IconData pickByHand{0xE29A};      // "hand-pointing"
    static constexpr tovrik_ui::IconData switchCamera{0xE7A4};    // "camera-rotate"
    static constexpr tovrik_ui::IconData torch{0xE246};           // "flashlight"
    static constexpr tovrik_ui::IconData back{0xE058};            // "arrow-left"
    static constexpr tovrik_ui::IconData noCamera{0xE110};        // "camera-slash"
    static constexpr tovrik_ui::IconData done{0xE182};            // "check"
    static constexpr tovrik_ui::IconData verified{0xE184};        // "check-circle"
    static constexpr tovrik_ui::IconData unverified{0xE2B2};      // "hourglass"
    static constexpr tovrik_ui::IconData unrecognized{0xE3E8};    // "question"
    static constexpr tovrik_ui::IconData unspecified{0xE4E2};     // "warning-circle"
};

} // namespace tovrik
