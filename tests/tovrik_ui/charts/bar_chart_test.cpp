/*
 * Checks the bar chart in its single and grouped forms: axis, bar sizes, labels, tooltips, legend,
 * actions and animation. Sample data goes into a chart that is mounted at a given width, and the
 * tests then read the plot's geometry and texts or click on bars at positions computed from that
 * geometry. A selection is a pair of group index and bar index, and tooltip, legend and action bar
 * follow it. After a click or new data, settle() comes before the result is read. The last test
 * takes pictures of typical charts.
 */
#include "chart_samples.h"
#include "support/screen/screen_test.h"

#include "tovrik_ui/components/buttons/c_small_outlined_button.h"
#include "tovrik_ui/components/charts/c_bar_chart.h"
#include "tovrik_ui/components/charts/c_bar_chart_action_bar.h"
#include "tovrik_ui/components/charts/c_bar_plot.h"
#include "tovrik_ui/components/charts/c_chart_empty_state.h"
#include "tovrik_ui/components/charts/c_legend_item.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace chart_samples;
using namespace tovrik_ui;

namespace {

// Builds one bar. Without a short label the field stays unset, which is different from being an
// empty text.
CBarChartData bar(const QString &label, double value, QColor color = blue, std::optional<QString> shortLabel = {})
{
    return {label, shortLabel ? std::optional<UiText>(*shortLabel) : std::nullopt, value, color};
}

// The largest value is 67, which decides the axis in the tests that use this data. Full and short
// labels differ except for May, so a test can tell which of the two was used.
QList<CBarChartData> months()
{
    return {bar("January", 45, green, "Jan"), bar("February", 32, blue, "Feb"), bar("March", 58, orange, "Mar"),
            bar("April", 21, purple, "Apr"), bar("May", 67, red, "May")};
}

QList<CBarChartData> days(int n)
{
    QList<CBarChartData> out;
    // Values repeat in a fixed pattern between 20 and 69, so no day is zero: k = 7 gives 49 + 20 =
    // 69, and k = 8 gives 56 % 50 + 20 = 26.
    for (int k = 0; k < n; ++k)
        out.append(bar(QStringLiteral("Day %1").arg(k + 1), (7 * k) % 50 + 20, blue, QString::number(k + 1)));
    return out;
}

// The key links a series to the values in a group, while the second text is what is displayed. The
// position in this list is the bar index: 0 for added, 1 for removed.
const QList<CBarChartSeries> addedRemoved{{"added", QStringLiteral("Added"), green}, {"removed", QStringLiteral("Removed"), red}};

// The values are looked up by series key, so a group may leave one out. March does, which gives
// the tests a zero bar that comes from missing data.
QList<CGroupedBarChartData> addedRemovedGroups()
{
    return {{QStringLiteral("January"), QStringLiteral("Jan"), {{"added", 25}, {"removed", 10}}},
            {QStringLiteral("February"), QStringLiteral("Feb"), {{"added", 35}, {"removed", 15}}},
            {QStringLiteral("March"), QStringLiteral("Mar"), {{"added", 20}}}, // no "removed": 0
            {QStringLiteral("April"), QStringLiteral("Apr"), {{"added", 45}, {"removed", 22}}}};
}

// Keeps the texts of the axis labels and drops their values, so that expectations can be written
// as plain strings.
QStringList labelTexts(const BarPlot *plot)
{
    QStringList out;
    for (const auto &[value, text] : plot->yLabels())
        out.append(text);
    return out;
}

class BarChartTest : public testsupport::ScreenTest {
protected:
    // Without host margins the chart gets the full width passed to mount(), on which the expected
    // bar widths depend.
    void SetUp() override { host().setMargins(0); }

    // Clicks a bar in its middle, 2 above its foot, so that low bars are hit as well. For a bar of
    // zero height the point lies just above the baseline, where the plot still has to find it.
    // settle() follows, so callers can read the result at once.
    void clickBar(CBarChart *chart, int group, int rod = 0)
    {
        const QRectF r = chart->plot()->rodRect(group, rod);
        QTest::mouseClick(chart->plot(), Qt::LeftButton, {}, QPoint(int(r.center().x()), int(r.bottom() - 2)));
        settle();
    }
};

// Each case gives the expected label texts and grid lines for one height and one set of values.
// The grid has a line at 0, but 0 gets no label.
TEST_F(BarChartTest, AxisFollowsHeightAndLargestValue)
{
    struct Case {
        const char *name;
        double height;
        QList<CBarChartData> data;
        QStringList labels;
        QList<double> grid;
    };
    // The top grid line is the first step that reaches the largest value: 58 ends at 60, 67 ends
    // at 80, and 2000 ends at 2000 itself. Small values keep whole steps of 1, and thousands are
    // shortened, so 1500 reads "1.5K".
    const Case cases[] = {
        {"legend sample, 150", 150, {bar("K", 45), bar("B", 32), bar("G", 58), bar("O", 21)}, {"20", "40", "60"}, {0, 20, 40, 60}},
        {"months, 180", 180, months(), {"20", "40", "60", "80"}, {0, 20, 40, 60, 80}},
        {"thousands, 200", 200, {bar("Q1", 1200), bar("Q2", 2000)}, {"500", "1.0K", "1.5K", "2.0K"}, {0, 500, 1000, 1500, 2000}},
        {"largest 1", 180, {bar("a", 1), bar("b", 0)}, {"1"}, {0, 1}},
        {"largest 2", 180, {bar("a", 2), bar("b", 1)}, {"1", "2"}, {0, 1, 2}},
        {"all zero", 180, {bar("a", 0), bar("b", 0)}, {}, {0}},
    };
    for (const Case &c : cases) {
        auto *chart = mount(new CBarChart(c.data, c.height), 400);
        // With no axis titles and no legend, the plot takes the whole height given to the chart.
        EXPECT_EQ(chart->plot()->height(), c.height) << c.name;
        EXPECT_EQ(labelTexts(chart->plot()), c.labels) << c.name;
        EXPECT_EQ(chart->plot()->gridLineValues(), c.grid) << c.name;
        chart->plot()->grab(); // paints without dividing by a zero axis
        delete chart;
    }
}

// Grouped data differs from single bars here: an all-zero single chart has just the line at 0,
// while an all-zero grouped one gets an axis up to 12.
TEST_F(BarChartTest, AllZeroGroupsStillGetAnAxis)
{
    // The first group holds an explicit zero and the second no values at all; both count as zero.
    QList<CGroupedBarChartData> groups{{QStringLiteral("Q1"), {}, {{"added", 0}}}, {QStringLiteral("Q2"), {}, {}}};
    auto *chart = mount(CBarChart::grouped(groups, addedRemoved, 180), 400);
    EXPECT_EQ(chart->maxY(), 12);
    EXPECT_EQ(chart->interval(), 2);
    // Steps of 2 are labelled up to 10. Neither 0 nor the end of the axis at 12 has a label.
    EXPECT_EQ(labelTexts(chart->plot()), QStringList({"2", "4", "6", "8", "10"}));
}

// Covers how wide bars are and what a zero bar looks like when showZeroBars is on.
TEST_F(BarChartTest, ZeroStubsAndBarWidths)
{
    CBarChartOptions stubs;
    stubs.showZeroBars = true;
    auto *chart = mount(new CBarChart({bar("a", 10), bar("b", 0), bar("c", 5), bar("d", 3), bar("e", 1)}, 180, stubs), 400);
    EXPECT_EQ(chart->barWidth(), 32);
    EXPECT_EQ(chart->plot()->rodRect(0, 0).width(), 32);
    const QRectF stub = chart->plot()->rodRect(1, 0);
    // A stub is narrower than a real bar: 32 * 0.35 = 11.2.
    EXPECT_DOUBLE_EQ(stub.width(), 32 * 0.35);
    // 1.5 % of the axis (maxY 12) high.
    EXPECT_NEAR(stub.height(), 0.015 * chart->plot()->chartRect().height(), 0.01);
    delete chart;

    // Twenty bars at 32 would need 640 of the 400 available, so they have to become thinner.
    chart = mount(new CBarChart(days(20), 180), 400);
    EXPECT_DOUBLE_EQ(chart->barWidth(), 12.25);
    delete chart;

    // All zero with stubs: the stubs have no height.
    chart = mount(new CBarChart({bar("a", 0), bar("b", 0)}, 180, stubs), 400);
    // A stub's height is a share of the axis, and with no value above zero that share is nothing.
    EXPECT_EQ(chart->plot()->rodRect(0, 0).height(), 0);
}

// Checks which bars get a label when there is room for six at most, and that the labels stay
// inside the plot.
TEST_F(BarChartTest, XLabelsOfManyBars)
{
    CBarChartOptions six;
    six.maxVisibleXLabels = 6;
    // The lists agree with a step of (n - 1) / 5 rounded up, plus the last bar. For 22 bars that
    // is 21 / 5 = 4.2, so 5: labels at 0, 5, 10, 15 and 20, then 21. With six bars or fewer the
    // step is 1 and none is skipped.
    const std::pair<int, QList<int>> cases[] = {{20, {0, 4, 8, 12, 16, 19}}, {22, {0, 5, 10, 15, 20, 21}},
                                                {30, {0, 6, 12, 18, 24, 29}}, {60, {0, 12, 24, 36, 48, 59}},
                                                {6, {0, 1, 2, 3, 4, 5}}, {4, {0, 1, 2, 3}}};
    for (const auto &[n, shown] : cases) {
        auto *chart = mount(new CBarChart(days(n), 180, six), 400);
        EXPECT_EQ(chart->plot()->xLabelIndexes(), shown) << n;
        // Every label's box lies inside the plot: the last of 60 thin bars is not cut off.
        for (int i : shown) {
            const QRectF box = chart->plot()->xLabelRect(i);
            EXPECT_GE(box.left(), 0) << n << " " << i;
            EXPECT_LE(box.right(), chart->plot()->width()) << n << " " << i;
            // A label box is wider than its bar's share of the plot: 60 bars across 400 have less
            // than 7 each. That is why the outermost boxes need to be kept inside the edges.
            EXPECT_GE(box.width(), 28) << n << " " << i;
        }
        delete chart;
    }
    CBarChartOptions hidden;
    hidden.showXLabels = false;
    auto *chart = mount(new CBarChart(months(), 150, hidden), 400);
    EXPECT_TRUE(chart->plot()->xLabelIndexes().isEmpty());
    // Hiding the labels changes what the plot draws, not the label itself, which is the short form
    // when there is one.
    EXPECT_EQ(chart->xLabelAt(0).resolve({}), "Jan");
}

// The chart holds either the empty state or the plot, and the other accessor returns null. The
// test checks the pair before and after data arrives.
TEST_F(BarChartTest, NoBarsShowTheEmptyState)
{
    auto *chart = mount(new CBarChart({}, 180), 400);
    ASSERT_TRUE(chart->emptyState());
    EXPECT_FALSE(chart->plot());
    EXPECT_EQ(chart->emptyState()->shownText(), "-");
    // The empty state takes up the height given to the chart, just as a plot would.
    EXPECT_EQ(chart->emptyState()->height(), 180);
    // Data arriving later replaces it with the plot.
    chart->setData(months());
    settle();
    EXPECT_FALSE(chart->emptyState());
    ASSERT_TRUE(chart->plot());
}

// Goes through the life of a selection: tap to select, tap again to clear, tap beside the bars,
// and data that no longer contains the selected bar.
TEST_F(BarChartTest, TapsSelectAndClearAndAlwaysReport)
{
    QList<QString> reported;
    CBarChartOptions o;
    // The callback runs for the clearing tap too, which is why "March" is expected twice below.
    o.onBarTap = [&](const CBarChartData &d) { reported.append(d.label.resolve({})); };
    o.xAxisLabel = QStringLiteral("Month");
    o.yAxisLabel = QStringLiteral("Count");
    auto *chart = mount(new CBarChart(months(), 180, o), 400);

    clickBar(chart, 2);
    EXPECT_EQ(chart->selection(), CBarChart::Selection(std::pair{2, 0}));
    EXPECT_EQ(chart->plot()->pinnedTooltip(), chart->selection());
    // The tooltip shows the full label, not the short "Mar" used under the axis.
    EXPECT_EQ(chart->plot()->tooltipText(2, 0), QStringList({"March", "58"}));
    clickBar(chart, 2);
    EXPECT_FALSE(chart->selection());
    EXPECT_EQ(reported, QList<QString>({"March", "March"}));

    // A tap beside every bar clears and reports nothing.
    clickBar(chart, 4);
    const QRectF c = chart->plot()->chartRect();
    // The point is 2 from the left edge of the chart area, in the space before the first bar.
    QTest::mouseClick(chart->plot(), Qt::LeftButton, {}, QPoint(int(c.left() + 2), int(c.center().y())));
    EXPECT_FALSE(chart->selection());
    // Two taps on March and one on May; the tap beside the bars adds nothing.
    EXPECT_EQ(reported.size(), 3);

    // A kept selection outside newer, smaller data pins no tooltip.
    clickBar(chart, 4);
    chart->setData(months().mid(0, 2));
    settle();
    // The selection still points at index 4 although two bars are left. The plot must check the
    // index before using it, and the grab below makes it paint in that state.
    EXPECT_TRUE(chart->selection());
    EXPECT_FALSE(chart->plot()->pinnedTooltip());
    chart->plot()->grab();
}

// One tooltip at a time: a hovered bar's takes the place of the tapped one's. A scroll moves the
// bars from under the pointer: the hovered tooltip goes with it, the tapped one stays.
TEST_F(BarChartTest, OneTooltipShowsAndAScrollDropsTheHoveredOne)
{
    auto *chart = new CBarChart(months(), 180, {});
    auto *area = new QScrollArea;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->addWidget(chart);
    // Makes the content much taller than the 300 of the scroll area, so that there is something to
    // scroll.
    column->addSpacing(600);
    area->setWidget(content);
    area->setWidgetResizable(true);
    mount(area, 360, 300);
    BarPlot *plot = chart->plot();
    // Moves the pointer without pressing a button, to the same spot clickBar() would use.
    const auto hover = [plot](int group) {
        const QRectF r = plot->rodRect(group, 0);
        QTest::mouseMove(plot, QPoint(int(r.center().x()), int(r.bottom() - 2)));
    };

    clickBar(chart, 4);
    EXPECT_EQ(plot->shownTooltip(), CBarChart::Selection(std::pair{4, 0}));
    hover(3);
    EXPECT_EQ(plot->shownTooltip(), CBarChart::Selection(std::pair{3, 0}));
    // Hovering changes which tooltip is shown but leaves the pinned one in place, so it can come
    // back later.
    EXPECT_EQ(plot->pinnedTooltip(), CBarChart::Selection(std::pair{4, 0}));

    area->verticalScrollBar()->setValue(40);
    settle();
    EXPECT_EQ(plot->shownTooltip(), CBarChart::Selection(std::pair{4, 0}));
    // A second tap on the selected bar clears it. From here no pinned tooltip waits behind the
    // hovered one, so the next scroll must leave none at all.
    clickBar(chart, 4);
    hover(1);
    EXPECT_EQ(plot->shownTooltip(), CBarChart::Selection(std::pair{1, 0}));
    area->verticalScrollBar()->setValue(0);
    settle();
    EXPECT_EQ(plot->shownTooltip(), std::nullopt);
}

// Checks the default text of a grouped bar and of a single bar, then a custom builder that
// replaces it for some bars.
TEST_F(BarChartTest, TooltipContentOfBothKindsAndCustom)
{
    auto *grouped = mount(CBarChart::grouped(addedRemovedGroups(), addedRemoved, 180), 400);
    EXPECT_EQ(grouped->plot()->tooltipText(2, 1), QStringList({"March", "Removed: 0"}));
    delete grouped;

    CBarChartOptions o;
    // The return type is spelled out because the two returns, nullopt and a list, have different
    // types. Returning nullopt falls back to the default tooltip, as January with 45 does; March
    // with 58 gets the custom one.
    o.tooltipBuilder = [](const CBarChartData &d, const CustomColorScheme &s) -> std::optional<QList<TextSpan>> {
        if (d.value < 50)
            return std::nullopt;
        return QList<TextSpan>{s.textStyles.bold14PrimaryTextSpan(QStringLiteral("Busy")),
                               s.textStyles.regular14PrimaryTextSpan(QStringLiteral("\n<b>month</b>"))};
    };
    auto *chart = mount(new CBarChart(months(), 180, o), 400);
    // The line break inside the second span starts a new line, and the tags come out as typed: the
    // text is not read as markup.
    EXPECT_EQ(chart->plot()->tooltipText(2, 0), QStringList({"Busy", "<b>month</b>"}));
    EXPECT_EQ(chart->plot()->tooltipText(0, 0), QStringList({"January", "45"}));
    // Kept inside the chart sideways, even for the first bar.
    EXPECT_GE(chart->plot()->tooltipRect(0, 0).left(), 0);
}

// The action button needs both a selection and a value above zero. The test moves the selection
// from a bar with a value to one without.
TEST_F(BarChartTest, LegendOffersTheActionOnlyForASelectedNonZeroBar)
{
    QList<QString> actions;
    CBarChartOptions o;
    o.showLegend = true;
    o.showLegendValues = true;
    o.actionLabel = QStringLiteral("Open");
    o.onAction = [&](const CBarChartData &d) { actions.append(d.label.resolve({})); };
    auto *chart = mount(new CBarChart({bar("Kitchen", 45, green), bar("Bedroom", 0, blue), bar("Garage", 58, orange)}, 150, o), 400);
    ASSERT_EQ(chart->legendItems().size(), 3);
    // With showLegendValues the value follows the label in brackets.
    EXPECT_EQ(chart->legendItems()[0]->valueText(), "(45)");
    for (CLegendItem *item : chart->legendItems())
        EXPECT_FALSE(item->actionButton());

    // A tap on a legend item sets the same selection as a tap on its bar, with bar index 0 in a
    // single chart.
    chart->legendItems()[0]->tap();
    settle();
    EXPECT_EQ(chart->selection(), CBarChart::Selection(std::pair{0, 0}));
    ASSERT_TRUE(chart->legendItems()[0]->actionButton());
    EXPECT_FALSE(chart->legendItems()[2]->actionButton());
    chart->legendItems()[0]->actionButton()->tap();
    EXPECT_EQ(actions, QList<QString>({"Kitchen"}));

    chart->legendItems()[1]->tap(); // a zero bar: selected, no button
    settle();
    EXPECT_TRUE(chart->legendItems()[1]->options().isSelected);
    EXPECT_FALSE(chart->legendItems()[1]->actionButton());
    chart->legendItems()[1]->tap(); // again: cleared
    settle();
    EXPECT_FALSE(chart->selection());
    // The legend sits 4 below the plot.
    EXPECT_EQ(chart->legendItems()[0]->parentWidget()->y(), chart->plot()->height() + 4);
}

// In a grouped chart the action sits in a bar of its own, which appears with a selection and names
// both the group and the series.
TEST_F(BarChartTest, GroupedActionBarNamesTheSelectedBar)
{
    QList<QString> actions;
    CBarChartOptions o;
    o.showLegend = true;
    o.groupActionLabel = QStringLiteral("History");
    o.onGroupAction = [&](const CGroupedBarChartData &g, const CBarChartSeries &s) {
        // Joins the group's label with the series key, not its display text, so the expected
        // result is "February/removed" in lower case.
        actions.append(g.label.resolve({}) + u'/' + s.key);
    };
    auto *chart = mount(CBarChart::grouped(addedRemovedGroups(), addedRemoved, 180, o), 400);
    // The legend has an item for each of the two series, not for each of the four groups.
    EXPECT_EQ(chart->legendItems().size(), 2);
    EXPECT_FALSE(chart->actionBar());

    clickBar(chart, 1, 1);
    ASSERT_TRUE(chart->actionBar());
    EXPECT_EQ(chart->actionBar()->text(), "February Removed: 15");
    ASSERT_TRUE(chart->actionBar()->button());
    chart->actionBar()->button()->tap();
    EXPECT_EQ(actions, QList<QString>({"February/removed"}));

    clickBar(chart, 2, 1); // March has no "removed": 0, no button
    ASSERT_TRUE(chart->actionBar());
    EXPECT_EQ(chart->actionBar()->text(), "March Removed: 0");
    EXPECT_FALSE(chart->actionBar()->button());

    // Fewer series than the kept bar index: no action bar, no pinned tooltip.
    chart->setGroupedData(addedRemovedGroups(), addedRemoved.mid(0, 1));
    // The kept selection has bar index 1, but one series leaves index 0 alone, so there is nothing
    // to name or pin.
    settle();
    EXPECT_FALSE(chart->actionBar());
    EXPECT_FALSE(chart->plot()->pinnedTooltip());
}

// Reads a bar's height before, during and after a change of data. The middle value must lie
// strictly between the others, which a jump would not satisfy.
TEST_F(BarChartTest, NewDataAnimatesOnTheClock)
{
    auto *chart = mount(new CBarChart({bar("a", 10), bar("b", 20)}, 180), 400);
    const qreal before = chart->plot()->rodRect(0, 0).height();
    // The second bar stays at 20 and remains the largest value, so the axis does not change and
    // the first bar's growth comes from its own value.
    chart->setData({bar("a", 20), bar("b", 20)});
    settle();
    EXPECT_TRUE(chart->plot()->isAnimating());
    advance(75);
    const qreal midway = chart->plot()->rodRect(0, 0).height();
    // Brings the total to 175, after which the animation must have ended.
    advance(100);
    EXPECT_FALSE(chart->plot()->isAnimating());
    const qreal after = chart->plot()->rodRect(0, 0).height();
    EXPECT_GT(midway, before);
    EXPECT_LT(midway, after);
}

// Takes three pictures and clears the charts between them, as whatever is still in the host would
// appear in the next one.
TEST_F(BarChartTest, Screenshots)
{
    CBarChartOptions titled;
    titled.xAxisLabel = QStringLiteral("Month");
    titled.yAxisLabel = QStringLiteral("Count");
    titled.onBarTap = [](const CBarChartData &) {};
    host().setMargins(16);
    auto *single = mount(new CBarChart(months(), 180, titled), 420);
    // Selects March so that its pinned tooltip is part of the picture.
    clickBar(single, 2);
    CBarChartOptions legend;
    legend.showLegend = true;
    legend.showXLabels = false;
    legend.showLegendValues = true;
    legend.actionLabel = QStringLiteral("Open");
    legend.onAction = [](const CBarChartData &) {};
    auto *withLegend = mount(new CBarChart({bar("Kitchen", 45, green), bar("Bedroom", 32, blue), bar("Garage", 58, orange),
                                            bar("Office", 21, purple)},
                                           150, legend),
                             420);
    // Selects Garage through the legend, which also brings up its action button.
    withLegend->legendItems()[2]->tap();
    settle();
    shoot("bar_chart");
    delete single;
    delete withLegend;

    CBarChartOptions grouped;
    grouped.showLegend = true;
    grouped.groupActionLabel = QStringLiteral("History");
    grouped.onGroupAction = [](const CGroupedBarChartData &, const CBarChartSeries &) {};
    auto *two = mount(CBarChart::grouped(addedRemovedGroups(), addedRemoved, 180, grouped), 420);
    // Selects April's first bar, so that the action bar shows below the chart.
    clickBar(two, 3, 0);
    CBarChartOptions three;
    three.showLegend = true;
    const QList<CBarChartSeries> series{{"items", QStringLiteral("Items"), blue}, {"locations", QStringLiteral("Locations"), orange},
                                        {"tags", QStringLiteral("Tags"), purple}};
    mount(CBarChart::grouped({{QStringLiteral("Q1"), {}, {{"items", 120}, {"locations", 25}, {"tags", 45}}},
                              {QStringLiteral("Q2"), {}, {{"items", 150}, {"locations", 30}, {"tags", 60}}},
                              {QStringLiteral("Q3"), {}, {{"items", 180}, {"locations", 35}, {"tags", 75}}},
                              {QStringLiteral("Q4"), {}, {{"items", 200}, {"locations", 40}, {"tags", 90}}}},
                             series, 200, three),
          420);
    shoot("bar_chart_grouped");
    host().column()->removeWidget(two);
    delete two;
    // The three-series chart was not kept in a variable, so it is found as a direct child of the
    // host. findChildren() returns a finished list, so deleting while looping over it does no
    // harm.
    for (QWidget *w : host().findChildren<CBarChart *>(Qt::FindDirectChildrenOnly))
        delete w;

    CBarChartOptions stubs;
    stubs.showZeroBars = true;
    mount(new CBarChart({bar("Mon", 1), bar("Tue", 0), bar("Wed", 1), bar("Thu", 0), bar("Fri", 1)}, 150, stubs), 420);
    // Has a zero bar without stubs, in contrast to the chart above it, where the zero days show as
    // stubs.
    mount(new CBarChart({bar("Mon", 2), bar("Tue", 1), bar("Wed", 0)}, 150), 420);
    CBarChartOptions six;
    six.maxVisibleXLabels = 6;
    mount(new CBarChart(days(20), 180, six), 420);
    shoot("bar_chart_small_values");
}

} // namespace
