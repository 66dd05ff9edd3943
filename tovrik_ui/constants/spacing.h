#pragma once

namespace tovrik_ui {

// The kit's spacing scale: the steps that separate a screen's parts and pad them from their edges.
// A gap, a box's spacing or a margin that is one of these steps names it.
struct Spacing {
    static constexpr int small = 8;
    static constexpr int medium = 12;
    static constexpr int large = 16;
    static constexpr int xLarge = 24;
};

} // namespace tovrik_ui
