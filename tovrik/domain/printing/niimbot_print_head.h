#pragma once

namespace tovrik {

// The printhead of the connected label printer, as the label picture must be drawn for it: its
// width in dots, its resolution, and whether the label runs through it sideways (the picture's
// height then lies across the head).
struct NiimbotPrintHead {
    int dots = 384;
    int dotsPerInch = 203;
    bool sideways = false;

    friend bool operator==(const NiimbotPrintHead &, const NiimbotPrintHead &) = default;
};

} // namespace tovrik
