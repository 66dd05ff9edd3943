/*
 * Pins the arithmetic that fits labels on a page, the choices of labels per page, and the column
 * names of the table export. The calculator turns a label size into a layout, and the layout's
 * maximum then limits the presets offered. Expected values are written out as numbers, so a
 * changed constant shows up here.
 */
#include "tovrik/domain/printing/label_grid_calculator.h"
#include "tovrik/domain/printing/label_size_spec.h"
#include "tovrik/domain/states/table_export_column_config.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace tovrik;

namespace {

TEST(LabelGridTest, LayoutsAndPresetsOfTheThreeSizes)
{
    struct Case {
        LabelSize size;
        int columns, rows, maximum;
        double width, height;
        QList<int> presets;
        const char *displayName;
    };
    // The pixel sizes are millimetres times 2.83: 40 mm gives 113.2, 30 mm gives 84.9 and 50 mm
    // gives 141.5. The maximum is columns times rows, as 4 x 8 = 32. Presets run up to and
    // including the maximum: medium still offers 24, while square stops at 12 because 16 exceeds
    // its 15.
    const QList<Case> cases{
        {LabelSize::small, 4, 8, 32, 113.2, 84.9, {1, 2, 4, 6, 8, 9, 12, 16, 20, 24, 30}, "40x30mm"},
        {LabelSize::medium, 3, 8, 24, 141.5, 84.9, {1, 2, 4, 6, 8, 9, 12, 16, 20, 24}, "50x30mm"},
        {LabelSize::square, 3, 5, 15, 141.5, 141.5, {1, 2, 4, 6, 8, 9, 12}, "50x50mm"},
    };
    for (const Case &c : cases) {
        const LabelGridLayout layout = labelGridCalculator.calculateLayout(c.size);
        EXPECT_EQ(layout.columns, c.columns);
        EXPECT_EQ(layout.rows, c.rows);
        EXPECT_EQ(layout.maxLabelsPerPage, c.maximum);
        EXPECT_NEAR(layout.labelWidthPx, c.width, 1e-9);
        EXPECT_NEAR(layout.labelHeightPx, c.height, 1e-9);
        EXPECT_EQ(layout.horizontalMarginPx, 28.3);
        EXPECT_EQ(layout.verticalSpacingPx, 14.15);
        EXPECT_EQ(labelGridCalculator.getAvailablePresets(layout.maxLabelsPerPage), c.presets);
        EXPECT_EQ(labelSizeDisplayName(c.size), c.displayName);
        // Eight dots per millimetre, so a 40 mm label is 320 dots wide.
        EXPECT_EQ(labelSizeSpec(c.size).widthDots, static_cast<int>(labelSizeSpec(c.size).widthMm * 8));
    }
    EXPECT_EQ(labelGridCalculator.calculateLayout(LabelSize::small).toString(),
              "LabelGridLayout(columns: 4, rows: 8, maxLabelsPerPage: 32, labelWidthPx: 113.2, labelHeightPx: 84.9, "
              "horizontalMarginPx: 28.3, verticalMarginPx: 28.3, horizontalSpacingPx: 14.15, verticalSpacingPx: 14.15)");
}

TEST(LabelGridTest, EdgesOfTheArithmetic)
{
    // Too wide or too tall for the page still gives one column or row, never zero.
    EXPECT_EQ(labelGridCalculator.calculateLayout(191, 30).columns, 1);
    EXPECT_EQ(labelGridCalculator.calculateLayout(40, 278).rows, 1);
    EXPECT_EQ(labelGridCalculator.getAvailablePresets(1), QList<int>{1});
    EXPECT_TRUE(labelGridCalculator.getAvailablePresets(0).isEmpty());
    // A limit this high returns the full list of 14. The small label already shows 11 of them up
    // to its maximum of 32, so the other three lie above that.
    EXPECT_EQ(labelGridCalculator.getAvailablePresets(1000).size(), 14);
    const LabelGridLayout a = labelGridCalculator.calculateLayout(LabelSize::medium);
    const LabelGridLayout b = labelGridCalculator.calculateLayout(LabelSize::medium);
    EXPECT_EQ(a, b);
    // Equal layouts must hash alike, or they could not serve as keys of a hash container.
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, labelGridCalculator.calculateLayout(LabelSize::small));
}

TEST(TableColumnsTest, EnabledColumnNamesPutNotesLast)
{
    // Seven flags stand against nine names, because ID and Name have no flag and appear even with
    // everything off.
    const TableExportColumnConfig allOn{true, true, true, true, true, true, true};
    const TableExportColumnConfig allOff{false, false, false, false, false, false, false};
    EXPECT_EQ(allOn.enabledColumnNames(),
              QStringList({"ID", "Name", "Description", "Location", "Type", "Tags", "Count", "Expiration", "Notes"}));
    EXPECT_EQ(allOff.enabledColumnNames(), QStringList({"ID", "Name"}));
    // The defaults switch on Location, Type and Notes only.
    EXPECT_EQ(TableExportColumnConfig{}.enabledColumnNames(), QStringList({"ID", "Name", "Location", "Type", "Notes"}));
}

} // namespace
