#pragma once

#include "tovrik/domain/value/record.h"

namespace tovrik {

// The grid of labels on one A4 page, in page units (2.83 per millimetre): what the PDF grid pages
// and the page layout preview both lay out.
struct LabelGridLayout {
    int columns = 1;
    int rows = 1;
    int maxLabelsPerPage = 1;  // columns × rows
    double labelWidthPx = 0;
    double labelHeightPx = 0;
    double horizontalMarginPx = 0;  // left and right
    double verticalMarginPx = 0;    // top and bottom
    double horizontalSpacingPx = 0; // between the labels of a row
    double verticalSpacingPx = 0;   // between rows

    static constexpr const char *typeName = "LabelGridLayout";
    static constexpr std::array<const char *, 9> fieldNames{
        "columns",          "rows",           "maxLabelsPerPage",    "labelWidthPx",      "labelHeightPx",
        "horizontalMarginPx", "verticalMarginPx", "horizontalSpacingPx", "verticalSpacingPx"};
    auto fields() const
    {
        return std::tie(columns, rows, maxLabelsPerPage, labelWidthPx, labelHeightPx, horizontalMarginPx, verticalMarginPx,
                        horizontalSpacingPx, verticalSpacingPx);
    }
    friend bool operator==(const LabelGridLayout &, const LabelGridLayout &) = default;
    TOVRIK_RECORD(LabelGridLayout)
};

} // namespace tovrik
