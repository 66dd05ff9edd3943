/*
 * Mounts pie charts in a test host and reads back what they show: merged points, legend rows,
 * slice angles and the selection. Input arrives as mouse presses on the plot, as tap() on legend
 * rows or as new data, and settle() follows a slice press or a legend tap before the chart is read
 * again. The tap tests also record the chart's callbacks in a list, so they check which taps are
 * reported and in what order, not just the state that results.
 */
#include "chart_samples.h"
#include "support/screen/screen_test.h"

#include "tovrik_ui/components/buttons/c_small_outlined_button.h"
#include "tovrik_ui/components/charts/c_chart_empty_state.h"
#include "tovrik_ui/components/charts/c_legend_item.h"
#include "tovrik_ui/components/charts/c_pie_chart.h"
#include "tovrik_ui/components/charts/c_pie_plot.h"

#include <QTest>

using namespace chart_samples;
using namespace tovrik_ui;

namespace {

// The id is the lower-cased label, which is why the callbacks further down report "kitchen" for
// Kitchen. A null icon leaves selectedIcon null too; otherwise it is the same icon in the fill
// style.
CPieChartData point(const QString &label, qint64 value, QColor color, IconData icon = {})
{
    return {.id = label.toLower(), .label = label, .value = value, .color = color, .icon = icon,
            .selectedIcon = icon.isNull() ? IconData{} : icon.inStyle(CIconStyle::fill)};
}

// The values add up to 68, so the shares are about 36.8, 26.5, 17.6, 11.8, 4.4 and 2.9 percent. At
// a threshold of 5 both Office and Closet fall below it; at 4 Closet alone does. Changing a value
// here shifts the merge tests and the slice indices used for taps.
QList<CPieChartData> roomSlices()
{
    return {point("Kitchen", 25, green), point("Bedroom", 18, blue), point("Garage", 12, orange),
            point("Bathroom", 8, purple), point("Office", 3, red), point("Closet", 2, yellow)};
}

// Keeps the list's order, so a comparison checks the order of the rows as well as their wording.
QStringList labelsOf(const QList<CLegendItem *> &items)
{
    QStringList out;
    for (const CLegendItem *item : items)
        out.append(item->options().label.resolve({}));
    return out;
}

class PieChartTest : public testsupport::ScreenTest {
protected:
    // Without margins a width given to mount() can be compared directly with the plot's geometry,
    // as the pie box test does.
    void SetUp() override { host().setMargins(0); }

    // Aims at the centre of the slice's title, so no angle has to be worked out here. The index
    // counts displayed points: with roomSlices() at a threshold of 5, index 4 is the merged slice.
    void pressSlice(CPieChart *chart, int index)
    {
        QTest::mousePress(chart->plot(), Qt::LeftButton, {}, chart->plot()->titleCentre(index).toPoint());
        QTest::mouseRelease(chart->plot(), Qt::LeftButton, {}, chart->plot()->titleCentre(index).toPoint());
        settle();
    }
};

TEST_F(PieChartTest, SmallSlicesMergeIntoOthers)
{
    auto *chart = mount(new CPieChart(roomSlices(), 5, QStringLiteral("Others")), 420);
    // Office and Closet merge into 3 + 2 = 5 of 68, or 7.35 percent, shown as 7. The rounded
    // shares add up to 100.
    EXPECT_EQ(percentagesOf(chart->displayedPoints()), QList<double>({37, 26, 18, 12, 7}));
    EXPECT_EQ(chart->displayedPoints().last().value, 5);
    EXPECT_EQ(chart->othersMembers().size(), 2);
    // The number in the merged row's label counts its members; the other rows show their value
    // separately, as in "(25)".
    EXPECT_EQ(labelsOf(chart->legendItems()), QStringList({"Kitchen", "Bedroom", "Garage", "Bathroom", "Others (2)"}));
    EXPECT_TRUE(chart->legendItems().last()->options().isExpandable);
    EXPECT_EQ(chart->legendItems()[0]->valueText(), "(25)");
    delete chart;

    // One slice below the threshold keeps its own slice; threshold 0 merges nothing.
    for (double threshold : {4.0, 0.0}) {
        chart = mount(new CPieChart(roomSlices(), threshold, QStringLiteral("Others")), 420);
        EXPECT_EQ(chart->displayedPoints().size(), 6) << threshold;
        EXPECT_FALSE(chart->hasOthers()) << threshold;
        EXPECT_EQ(labelsOf(chart->legendItems()).last(), "Closet");
        delete chart;
    }
}

TEST_F(PieChartTest, EmptyAndAllZero)
{
    auto *chart = mount(new CPieChart({}, 5, QStringLiteral("Others")), 420);
    ASSERT_TRUE(chart->emptyState());
    EXPECT_EQ(chart->emptyState()->height(), 200);
    EXPECT_EQ(chart->emptyState()->shownText(), "-");
    delete chart;

    // All zero: every point merges into one others point of 0, drawn as an empty ring.
    chart = mount(new CPieChart({point("A", 0, red), point("B", 0, green)}, 5, QStringLiteral("Others")), 420);
    ASSERT_EQ(chart->displayedPoints().size(), 1);
    EXPECT_EQ(chart->displayedPoints()[0].value, 0);
    // With a total of 0 no share can be had by division, so the slice's angle must come out as 0,
    // and a point 70 to the right of the centre hits no slice.
    EXPECT_EQ(chart->plot()->sliceAngles(0).second, 0);
    EXPECT_EQ(chart->plot()->sectionAt(chart->plot()->pieBox().center() + QPointF(70, 0)), -1);
    // Renders the plot once, so the drawing code runs with the zero total as well.
    chart->plot()->grab();
}

TEST_F(PieChartTest, PieBoxFollowsTheWidthUpToItsCap)
{
    // The height is the width divided by 1.5. At 300 the box takes the whole width and is 200
    // high; at 500 its width stops at 400 and it stays centred on x = 250.
    const std::pair<int, QSizeF> cases[] = {{500, {400, 400 / 1.5}}, {300, {300, 200}}};
    for (const auto &[width, size] : cases) {
        auto *chart = mount(new CPieChart(roomSlices(), 5, QStringLiteral("Others")), width);
        EXPECT_DOUBLE_EQ(chart->plot()->pieBox().width(), size.width()) << width;
        EXPECT_DOUBLE_EQ(chart->plot()->pieBox().height(), size.height()) << width;
        EXPECT_DOUBLE_EQ(chart->plot()->pieBox().center().x(), width / 2.0) << width;
        delete chart;
    }
}

TEST_F(PieChartTest, SliceTitlesContrastWithTheirSlice)
{
    EXPECT_EQ(PiePlot::titleColorOn(yellow), QColor(Qt::black));
    EXPECT_EQ(PiePlot::titleColorOn(Qt::white), QColor(Qt::black));
    EXPECT_EQ(PiePlot::titleColorOn(green), QColor(Qt::white));
    EXPECT_EQ(PiePlot::titleColorOn(red), QColor(Qt::white));
    EXPECT_EQ(PiePlot::titleColorOn(blue), QColor(Qt::white));
}

TEST_F(PieChartTest, TapsOnTheSlices)
{
    QList<std::optional<QString>> taps;
    CPieChartOptions o;
    // An empty optional in the list records a report without a point, which is how a cleared
    // selection arrives.
    o.onTap = [&](const std::optional<CPieChartData> &p) { taps.append(p ? std::optional(p->id) : std::nullopt); };
    auto *chart = mount(new CPieChart(roomSlices(), 5, QStringLiteral("Others"), o), 420);

    pressSlice(chart, 1);
    EXPECT_EQ(chart->selectedIndex(), 1);
    EXPECT_TRUE(chart->legendItems()[1]->options().isSelected);
    pressSlice(chart, 1); // stays selected
    EXPECT_EQ(chart->selectedIndex(), 1);

    // The others slice only opens and closes the legend's group.
    pressSlice(chart, 4);
    EXPECT_TRUE(chart->othersExpanded());
    EXPECT_EQ(chart->selectedIndex(), 1);
    EXPECT_EQ(labelsOf(chart->memberItems()), QStringList({"Office", "Closet"}));
    pressSlice(chart, 4);
    EXPECT_FALSE(chart->othersExpanded());
    EXPECT_TRUE(chart->memberItems().isEmpty());

    // The hole is no slice: the selection clears.
    QTest::mousePress(chart->plot(), Qt::LeftButton, {}, chart->plot()->pieBox().center().toPoint());
    settle();
    // The press alone clears the selection; no release was sent.
    EXPECT_FALSE(chart->selectedIndex());
    // The second press on Bedroom is reported although the selection stays the same. The two
    // presses on the others slice leave no entry.
    EXPECT_EQ(taps, QList<std::optional<QString>>({"bedroom", "bedroom", std::nullopt}));
}

TEST_F(PieChartTest, LegendSelectsPointsAndOthersMembers)
{
    QList<std::optional<QString>> taps;
    QStringList actions;
    CPieChartOptions o;
    o.onTap = [&](const std::optional<CPieChartData> &p) { taps.append(p ? std::optional(p->id) : std::nullopt); };
    o.actionLabel = QStringLiteral("Show");
    o.onAction = [&](const CPieChartData &p) { actions.append(p.id); };
    auto *chart = mount(new CPieChart(roomSlices(), 5, QStringLiteral("Others"), o), 420);

    chart->legendItems()[0]->tap();
    settle();
    EXPECT_EQ(chart->selectedIndex(), 0);
    // The button belongs to the selected row. Its tap reaches onAction and adds nothing to taps.
    ASSERT_TRUE(chart->legendItems()[0]->actionButton());
    chart->legendItems()[0]->actionButton()->tap();
    EXPECT_EQ(actions, QStringList({"kitchen"}));

    chart->legendItems()[4]->tap(); // others: opens, selects nothing
    settle();
    EXPECT_TRUE(chart->othersExpanded());
    EXPECT_EQ(chart->selectedIndex(), 0);
    EXPECT_FALSE(chart->legendItems()[4]->actionButton());
    ASSERT_EQ(chart->memberItems().size(), 2);
    // Members stand 20 in from their group's start.
    EXPECT_EQ(chart->memberItems()[0]->x(), chart->legendItems()[4]->x() + 20);

    chart->memberItems()[1]->tap();
    settle();
    // Selecting a member moves the selection from selectedIndex() to selectedOthersId(), so code
    // that reads one of them has to consider the other.
    EXPECT_EQ(chart->selectedOthersId(), "closet");
    EXPECT_FALSE(chart->selectedIndex());
    ASSERT_TRUE(chart->memberItems()[1]->actionButton());
    chart->memberItems()[1]->tap(); // again: cleared, still reported
    settle();
    EXPECT_FALSE(chart->selectedOthersId());

    chart->memberItems()[0]->tap();
    settle();
    chart->legendItems()[4]->tap(); // closing forgets the member
    settle();
    EXPECT_FALSE(chart->selectedOthersId());

    chart->legendItems()[2]->tap();
    settle();
    // A second tap on a legend row clears the selection, unlike a second press on the slice
    // itself, which keeps it.
    chart->legendItems()[2]->tap();
    settle();
    EXPECT_FALSE(chart->selectedIndex());
    // Eight row taps give six entries: opening and closing the others group is not reported. A
    // member tapped twice reports its id both times, while Garage tapped twice reports its id and
    // then nothing.
    EXPECT_EQ(taps, QList<std::optional<QString>>({"kitchen", "closet", "closet", "office", "garage", std::nullopt}));
}

TEST_F(PieChartTest, NewDataAnimatesAndKeepsTheSelectedIndex)
{
    // Two equal values give slice 0 half the circle, 180. The new data gives it 360 * 30 / 40 =
    // 270.
    auto *chart = mount(new CPieChart({point("A", 10, red), point("B", 10, green)}, 0, QStringLiteral("Others")), 420);
    chart->tapSection(0);
    const qreal before = chart->plot()->sliceAngles(0).second;
    chart->setData({point("C", 30, blue), point("D", 10, green)});
    settle();
    // 75 falls inside the animation and another 100 passes its end, so the first reading must lie
    // strictly between 180 and 270.
    advance(75);
    const qreal midway = chart->plot()->sliceAngles(0).second;
    advance(100);
    EXPECT_GT(midway, before);
    EXPECT_LT(midway, chart->plot()->sliceAngles(0).second);
    EXPECT_DOUBLE_EQ(chart->plot()->sliceAngles(0).second, 270);
    // The selection is kept by position, not by id: index 0 held A and now holds C.
    EXPECT_EQ(chart->selectedIndex(), 0);
    EXPECT_TRUE(chart->legendItems()[0]->options().isSelected);
}

TEST_F(PieChartTest, Screenshot)
{
    host().setMargins(16);
    CPieChartOptions o;
    o.onTap = [](const std::optional<CPieChartData> &) {};
    o.actionLabel = QStringLiteral("Show");
    o.onAction = [](const CPieChartData &) {};
    auto *chart = mount(new CPieChart(roomSlices(), 5, QStringLiteral("Others"), o), 420);
    // Opens the others group, then selects Bedroom, so the picture holds both states at once.
    chart->legendItems()[4]->tap();
    settle();
    chart->legendItems()[1]->tap();
    settle();
    mount(new CPieChart({point("Kitchen", 42, green, {0xE764, CIconStyle::duotone}), point("Bedroom", 28, blue, {0xE0CC, CIconStyle::duotone}),
                         point("Garage", 15, orange, {0xECD6, CIconStyle::duotone}), point("Bathroom", 9, yellow, {0xE79A, CIconStyle::duotone})},
                        0, QStringLiteral("Others")),
          420);
    shoot("pie_chart");
}

} // namespace
