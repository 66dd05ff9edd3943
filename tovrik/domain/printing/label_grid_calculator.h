#pragma once

#include "tovrik/domain/printing/label_grid_layout.h"
#include "tovrik/domain/states/printing_enums.h"

#include <QList>

namespace tovrik {

// How many labels of a size fit on an A4 page and where, and which labels-per-page choices the
// print sheet offers. Stateless; use the one constant instance `labelGridCalculator`.
class LabelGridCalculator {
public:
    // Page units per millimetre of the PDF page views (exactly 2.83, not 72 / 25.4).
    static constexpr double unitsPerMm = 2.83;
    // The A4 page in page units: 210 × 297 mm.
    static constexpr double pageWidthPx = 210 * unitsPerMm;  // 594.3
    static constexpr double pageHeightPx = 297 * unitsPerMm; // 840.51
    // The page less two 10 mm margins plus one 5 mm gap: n labels fit when n labels and n − 1
    // gaps fit between the margins.
    static constexpr double usableWidthMm = 195;
    static constexpr double usableHeightMm = 282;
    static constexpr double gapMm = 5;
    static constexpr double marginPx = 28.3;   // 10 mm
    static constexpr double spacingPx = 14.15; // 5 mm

    // The labels-per-page choices, in the order the sheet shows them.
    static const QList<int> &presets();

    LabelGridLayout calculateLayout(LabelSize size) const;
    // The same for any label size in millimetres; at least one column and one row, at most 100.
    LabelGridLayout calculateLayout(double widthMm, double heightMm) const;

    // The presets not above `maxLabelsPerPage`, in preset order.
    QList<int> getAvailablePresets(int maxLabelsPerPage) const;
};

inline constexpr LabelGridCalculator labelGridCalculator{};

} // namespace tovrik
