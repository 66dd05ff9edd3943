#pragma once

#include <QColor>

namespace tovrik {

// The colours of a printed page, whatever the app's theme: black on white paper, with softer
// blacks for the texts that matter less and greys for frames, shaded rows and the footer.
struct PageColors {
    QColor paper{Qt::white};
    QColor text{Qt::black};
    // Black at 87 % and at 54 %.
    QColor secondaryText = QColor::fromRgba(0xDD000000);
    QColor tertiaryText = QColor::fromRgba(0x8A000000);
    // The outline of a label drawn for a screen or a PDF page.
    QColor labelFrame = QColor::fromRgba(0xFFE0E0E0);
    // The table's header row, and its rules.
    QColor headerRow = QColor::fromRgba(0xFFE0E0E0);
    QColor rule{Qt::black};
    QColor footer = QColor::fromRgba(0xFF9E9E9E);
};

inline const PageColors pageColors;

} // namespace tovrik
