#pragma once

#include "tovrik_ui/utils/icon_data.h"

namespace tovrik {

// The glyphs of the dashboard (code points of the icon font, regular style); the labels' own
// glyphs are in `ItemIcons`.
struct DashboardIcons {
    static constexpr tovrik_ui::IconData overview{0xE390};        // "package"
    static constexpr tovrik_ui::IconData totalCount{0xE2A2};      // "hash"
    static constexpr tovrik_ui::IconData chart{0xE150};           // "chart-bar"
    static constexpr tovrik_ui::IconData cumulative{0xE4AE};      // "trend-up"
    static constexpr tovrik_ui::IconData distribution{0xE158};    // "chart-pie"
    static constexpr tovrik_ui::IconData expiration{0xE492};      // "timer"
    static constexpr tovrik_ui::IconData verification{0xE184};    // "check-circle"
    static constexpr tovrik_ui::IconData missingLabels{0xE4E0};   // "warning"
    static constexpr tovrik_ui::IconData missingAll{0xE4E2};      // "warning-circle"
    static constexpr tovrik_ui::IconData missingTags{0xE2A4};     // "hash-straight"
};

} // namespace tovrik
