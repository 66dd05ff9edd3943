#pragma once

#include "tovrik/domain/states/printing_enums.h"

#include <QString>

namespace tovrik {

// The physical size of a label: millimetres, and dots at the label printer's 8 dots per
// millimetre. `displayName` is what the size selector shows and what the printing change entry
// records, the same in every language.
struct LabelSizeSpec {
    double widthMm;
    double heightMm;
    int widthDots;
    int heightDots;
    const char *displayName;
};

constexpr LabelSizeSpec labelSizeSpec(LabelSize size)
{
    switch (size) {
    case LabelSize::small:
        return {40.0, 30.0, 320, 240, "40x30mm"};
    case LabelSize::medium:
        return {50.0, 30.0, 400, 240, "50x30mm"};
    case LabelSize::square:
        return {50.0, 50.0, 400, 400, "50x50mm"};
    }
    return {50.0, 30.0, 400, 240, "50x30mm"};
}

inline QString labelSizeDisplayName(LabelSize size) { return QString::fromLatin1(labelSizeSpec(size).displayName); }

} // namespace tovrik
