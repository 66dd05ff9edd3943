/*
 * Checks the arithmetic behind the bar, pie and list charts on plain values, without making a
 * widget. The bar chart tests mostly hold inputs against worked results, while the pie and list
 * tests pass small lists through the percentage functions and compare what comes back. The tests
 * share no state, so they can run in any order.
 */
#include "chart_samples.h"
#include "tovrik_ui/components/charts/c_bar_chart_data.h"
#include "tovrik_ui/components/charts/c_list_chart_data.h"
#include "tovrik_ui/components/charts/c_pie_chart_data.h"
#include "tovrik_ui/utils/number_format.h"

#include <gtest/gtest.h>

using namespace chart_samples;
using namespace tovrik_ui;
namespace bm = tovrik_ui::bar_chart_math;

TEST(ChartNumbersTest, PercentagesRoundHalfAwayFromZeroAndCountsAreNotGrouped)
{
    // The halves tell the rounding modes apart: rounding to even would turn 12.5 into 12 and -2.5
    // into -2. The -0.4 row also demands that a negative value rounded to nothing loses its sign.
    const std::pair<double, const char *> percentages[] = {{34.5, "35%"}, {7, "7%"}, {12.5, "13%"}, {0.49, "0%"},
                                                           {-0.4, "0%"}, {-2.5, "-3%"}, {100, "100%"}};
    for (const auto &[value, text] : percentages)
        EXPECT_EQ(toPercentageString(value), text) << value;
    EXPECT_EQ(toFormatted(1234), "1234");
    EXPECT_EQ(toFormatted(2'000'000), "2000000");
}

TEST(ChartNumbersTest, GridLinesFollowTheHeight)
{
    // Heights 0 and 40 both expect 2, so even a very low chart keeps two lines. Doubling the
    // height from 200 to 400 adds only one.
    const std::pair<double, int> cases[] = {{150, 3}, {180, 4}, {200, 5}, {40, 2}, {0, 2}, {400, 6}};
    for (const auto &[height, lines] : cases)
        EXPECT_EQ(bm::calculateTargetGridLines(height), lines) << height;
}

TEST(ChartNumbersTest, NiceIntervalsAreNeverBelowOne)
{
    struct Case {
        int lines;
        double maxY, interval;
    };
    // The raw step is maxY / lines, brought to 2 or 5 times a power of ten: 80.4 / 4 = 20.1 gives
    // 20, 1200 / 3 = 400 gives 500, and 12 / 4 = 3 goes down to 2. Where a largest value is named,
    // maxY is that value times 1.2, as 67 × 1.2 = 80.4.
    const Case cases[] = {
        {4, 80.4, 20},      // largest 67 at height 180
        {4, 12, 2},         // all-zero grouped chart
        {4, 1.2, 1},        // largest 1: not 0.2
        {4, 2.4, 1},        // largest 2: not 0.5
        {4, 0, 1},          // all-zero single series
        {4, -3, 1},         // negative values only
        {0, 50, 1},         // no lines
        {3, 1200, 500},     // ratio 4: step 5
        {5, 2'400'000, 500'000},
        {4, 960, 200},      // ratio 2.4
        {4, 90, 20},        // raw 22.5, ratio 2.25
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(bm::calculateNiceInterval(c.lines, c.maxY), c.interval) << c.maxY;
}

TEST(ChartNumbersTest, MaxYOfBothKinds)
{
    EXPECT_EQ(bm::computeMaxY(QList<CBarChartData>{}), 10);
    // A single series keeps its real maximum even at 0 or below; only the empty list falls back to
    // 10.
    EXPECT_EQ(bm::computeMaxY(QList<CBarChartData>{{QStringLiteral("a"), {}, 0, {}}, {QStringLiteral("b"), {}, 0, {}}}), 0);
    EXPECT_EQ(bm::computeMaxY(QList<CBarChartData>{{QStringLiteral("a"), {}, -4, {}}, {QStringLiteral("b"), {}, -2, {}}}), -2);
    EXPECT_EQ(bm::computeMaxY(QList<CGroupedBarChartData>{}), 10);
    // Grouped bars differ: with nothing above 0 the result is 10, not 0.
    EXPECT_EQ(bm::computeMaxY(QList<CGroupedBarChartData>{{QStringLiteral("Q1"), {}, {{"a", 0}, {"b", -5}}}}), 10);
    EXPECT_EQ(bm::computeMaxY(QList<CGroupedBarChartData>{{QStringLiteral("Q1"), {}, {{"a", 3}}}, {QStringLiteral("Q2"), {}, {{"b", 7}}}}), 7);
}

TEST(ChartNumbersTest, BarWidths)
{
    EXPECT_DOUBLE_EQ(bm::calculateBarWidth(400, 5, 1), 32);
    // 350 / 20 × 0.7 = 12.25 lies between the limits. Five bars would give 49 and are held at 32;
    // 200 bars would give 1.225 and are raised to 6.
    EXPECT_DOUBLE_EQ(bm::calculateBarWidth(400, 20, 1), 12.25);
    EXPECT_DOUBLE_EQ(bm::calculateBarWidth(400, 200, 1), 6);
    EXPECT_DOUBLE_EQ(bm::calculateBarWidth(400, 0, 1), 32);
    // Two series of five groups: ((350 / 5 × 0.7) - 2) / 2 = 23.5.
    EXPECT_DOUBLE_EQ(bm::calculateBarWidth(400, 5, 2), 23.5);
}

TEST(ChartNumbersTest, AxisTexts)
{
    // Below 1000 the fraction is cut, not rounded, so 999.9 does not read as 1000 beside labels in
    // K.
    const std::pair<double, const char *> cases[] = {{999.9, "999"}, {1000, "1.0K"}, {1500, "1.5K"}, {750, "750"},
                                                     {2'000'000, "2.0M"}, {0, "0"}};
    for (const auto &[value, text] : cases)
        EXPECT_EQ(bm::formatYValue(value), text) << value;
}

TEST(ChartNumbersTest, XLabelsThinOutEvenly)
{
    const auto shown = [](int n, std::optional<int> m) {
        QList<int> out;
        // Runs one step past both ends, so an index of -1 or n that was accepted would show up in
        // the list.
        for (int i = -1; i <= n; ++i) {
            if (bm::showsXLabel(i, n, m))
                out.append(i);
        }
        return out;
    };
    EXPECT_EQ(shown(20, 6), QList<int>({0, 4, 8, 12, 16, 19}));
    // A step of 4 would show seven labels here, so it grows to 5. The last index is shown even off
    // the step, which puts 20 and 21 side by side.
    EXPECT_EQ(shown(22, 6), QList<int>({0, 5, 10, 15, 20, 21}));
    EXPECT_EQ(shown(30, 6), QList<int>({0, 6, 12, 18, 24, 29}));
    EXPECT_EQ(shown(60, 6), QList<int>({0, 12, 24, 36, 48, 59}));
    EXPECT_EQ(shown(5, 6), QList<int>({0, 1, 2, 3, 4}));
    EXPECT_EQ(shown(6, 6), QList<int>({0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(shown(4, std::nullopt), QList<int>({0, 1, 2, 3}));
    // Below 2 counts as 2: the first and the last.
    EXPECT_EQ(shown(10, 1), QList<int>({0, 9}));
    EXPECT_EQ(shown(10, 0), QList<int>({0, 9}));
    EXPECT_EQ(shown(10, -3), QList<int>({0, 9}));
}

namespace {
CPieChartData point(const QString &id, qint64 value) { return {.id = id, .label = id, .value = value, .color = Qt::red}; }

} // namespace

TEST(ChartNumbersTest, PieMergesTheSmallSlices)
{
    const QList<CPieChartData> points{point("a", 25), point("b", 18), point("c", 12), point("d", 8), point("e", 3), point("f", 2)};
    EXPECT_EQ(pie_chart_data::totalValue(points), 68);
    // Shares of the total of 68 in whole percent: 25 / 68 = 36.76 gives 37 and 3 / 68 = 4.41 gives
    // 4.
    EXPECT_EQ(percentagesOf(pie_chart_data::computePercentages(points)), QList<double>({37, 26, 18, 12, 4, 3}));
    EXPECT_EQ(points[0].percentage, 0); // the input stays as it was
    EXPECT_TRUE(pie_chart_data::hasOthersGroup(points, 5));
    const QList<CPieChartData> shown = pie_chart_data::displayPoints(points, Qt::gray, QStringLiteral("Others"), 5);
    // Slices e and f, at 4 and 3 percent, fall below 5 and become one: value 3 + 2, percentage 4 +
    // 3. A wrong size stops the test before last() is used.
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown.last().id, "others");
    EXPECT_EQ(shown.last().value, 5);
    EXPECT_EQ(shown.last().percentage, 7);
    EXPECT_EQ(shown.last().color, QColor(Qt::gray));

    // One point below the threshold keeps its own slice.
    EXPECT_FALSE(pie_chart_data::hasOthersGroup(points, 4));
    // With a threshold of 4 only f, at 3 percent, is below it; e is not.
    EXPECT_EQ(pie_chart_data::displayPoints(points, Qt::gray, QStringLiteral("Others"), 4).size(), 6);
    EXPECT_FALSE(pie_chart_data::othersGroupedPoint(points, Qt::gray, QStringLiteral("Others"), 4));

    // All zero: nothing to share out, so every point is below any threshold and merges.
    const QList<CPieChartData> zeros{point("a", 0), point("b", 0), point("c", 0)};
    EXPECT_EQ(percentagesOf(pie_chart_data::computePercentages(zeros)), QList<double>({0, 0, 0}));
    const QList<CPieChartData> merged = pie_chart_data::displayPoints(zeros, Qt::gray, QStringLiteral("Others"), 5);
    ASSERT_EQ(merged.size(), 1);
    EXPECT_EQ(merged[0].value, 0);
    EXPECT_TRUE(pie_chart_data::computePercentages({}).isEmpty());
}

TEST(ChartNumbersTest, ListPercentagesAndLargestValue)
{
    const auto row = [](const char *id, qint64 value, double pct = 0) {
        return CListChartData{.id = id, .label = QString(id), .color = Qt::blue, .value = value, .percentage = pct};
    };
    // The values add up to 100, so each percentage equals its value.
    const QList<CListChartData> rows{row("a", 42), row("b", 28), row("c", 15), row("d", 9), row("e", 6)};
    QList<double> pct;
    for (const auto &r : list_chart_data::computeAllPercentages(rows))
        pct.append(r.percentage);
    EXPECT_EQ(pct, QList<double>({42, 28, 15, 9, 6}));
    EXPECT_EQ(list_chart_data::maxValue(rows), 42);
    EXPECT_EQ(list_chart_data::maxValue({}), 0);
    // All zero: the percentages stay as given.
    const QList<CListChartData> zeros{row("a", 0, 12), row("b", 0, 3)};
    EXPECT_EQ(list_chart_data::computeAllPercentages(zeros)[0].percentage, 12);
}
