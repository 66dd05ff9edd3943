/*
 * Works out the label grid of a page from a label's size in millimetres. A named size is first
 * looked up in its spec, then both ways share one calculation. The resulting maxLabelsPerPage is
 * the limit getAvailablePresets takes to narrow the choices.
 */
#include "tovrik/domain/printing/label_grid_calculator.h"

#include "tovrik/domain/printing/label_size_spec.h"

#include <algorithm>
#include <cmath>

namespace tovrik {

const QList<int> &LabelGridCalculator::presets()
{
    static const QList<int> values{1, 2, 4, 6, 8, 9, 12, 16, 20, 24, 30, 36, 42, 48};
    return values;
}

LabelGridLayout LabelGridCalculator::calculateLayout(LabelSize size) const
{
    const LabelSizeSpec spec = labelSizeSpec(size);
    return calculateLayout(spec.widthMm, spec.heightMm);
}

LabelGridLayout LabelGridCalculator::calculateLayout(double widthMm, double heightMm) const
{
    const auto fitting = [](double usable, double length) {
        // Each label takes its length plus one gap; the usable length already includes the extra
        // gap for the last one. For 50 x 30 mm, 195 / 55 gives 3 columns and 282 / 35 gives 8
        // rows, so 24 labels. A label too long for the page still gets 1.
        return std::clamp(static_cast<int>(std::floor(usable / (length + gapMm))), 1, 100);
    };
    const int columns = fitting(usableWidthMm, widthMm);
    const int rows = fitting(usableHeightMm, heightMm);
    return LabelGridLayout{
        .columns = columns,
        .rows = rows,
        .maxLabelsPerPage = columns * rows,
        .labelWidthPx = widthMm * unitsPerMm,
        .labelHeightPx = heightMm * unitsPerMm,
        .horizontalMarginPx = marginPx,
        .verticalMarginPx = marginPx,
        .horizontalSpacingPx = spacingPx,
        .verticalSpacingPx = spacingPx,
    };
}

QList<int> LabelGridCalculator::getAvailablePresets(int maxLabelsPerPage) const
{
    QList<int> available;
    for (int preset : presets()) {
        // A limit of 24 keeps 1 to 24, itself included; a limit below 1 leaves the list empty.
        if (preset <= maxLabelsPerPage)
            available.append(preset);
    }
    return available;
}

} // namespace tovrik
