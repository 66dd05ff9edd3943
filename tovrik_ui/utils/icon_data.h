#pragma once

#include <QtGlobal>

namespace tovrik_ui {

// The four styles of the icon font, each its own family.
enum class CIconStyle { regular, bold, fill, duotone };

// One icon: a code point of the icon font in a style. Code points are stored data (a label keeps
// its iconCode), so an icon is just that number and its style.
struct IconData {
    char32_t codePoint = 0;
    CIconStyle style = CIconStyle::regular;

    bool isNull() const { return codePoint == 0; }
    IconData inStyle(CIconStyle s) const { return {codePoint, s}; }
    bool operator==(const IconData &) const = default;
};

} // namespace tovrik_ui
