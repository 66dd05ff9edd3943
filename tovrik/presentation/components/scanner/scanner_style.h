#pragma once

#include <QColor>

namespace tovrik {

// The colours of the camera and what is drawn over it, the same in both schemes: they sit on the
// camera's own picture.
struct ScannerStyle {
    // Behind the picture, and around it where the view is wider than the picture.
    QColor background{Qt::black};
    // Dims the picture outside the detection window, where codes are not read.
    QColor outsideWindow{0, 0, 0, 0x66};
    // The viewfinder's corner brackets.
    QColor viewfinder{Qt::white};
    // Covers the picture while scanning is paused.
    QColor curtain{0, 0, 0, 204};
};

inline const ScannerStyle scannerStyle;

} // namespace tovrik
