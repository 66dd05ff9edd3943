/*
 * Turns raw points into the slices to show, merging the small ones. displayPoints() joins
 * mainPoints() and othersGroupedPoint(), which both start from computePercentages() on the same
 * input, so they agree on which points are small.
 */
#include "tovrik_ui/components/charts/c_pie_chart_data.h"

#include "tovrik_ui/components/charts/chart_shares.h"

namespace tovrik_ui::pie_chart_data {

qint64 totalValue(const QList<CPieChartData> &points) { return chart_shares::totalValue(points); }

QList<CPieChartData> computePercentages(const QList<CPieChartData> &points)
{
    const qint64 total = totalValue(points);
    if (total == 0)
        return points;
    return chart_shares::withPercentages(points, total);
}

QList<CPieChartData> othersPoints(const QList<CPieChartData> &points, double threshold)
{
    QList<CPieChartData> out;
    for (const CPieChartData &p : computePercentages(points)) {
        // Compares the rounded share: 4.6 % counts as 5 and is not below a threshold of 5.
        // mainPoints() tests the exact opposite, so a point is never lost or shown twice.
        if (p.percentage < threshold)
            out.append(p);
    }
    return out;
}

bool hasOthersGroup(const QList<CPieChartData> &points, double threshold)
{
    return othersPoints(points, threshold).size() > 1;
}

QList<CPieChartData> mainPoints(const QList<CPieChartData> &points, double threshold)
{
    const QList<CPieChartData> all = computePercentages(points);
    // A single small point keeps its own slice and its place in the order.
    if (!hasOthersGroup(points, threshold))
        return all;
    QList<CPieChartData> out;
    for (const CPieChartData &p : all) {
        if (p.percentage >= threshold)
            out.append(p);
    }
    return out;
}

std::optional<CPieChartData> othersGroupedPoint(const QList<CPieChartData> &points, const QColor &color,
                                                const UiText &label, double threshold)
{
    const QList<CPieChartData> members = othersPoints(points, threshold);
    if (members.size() < 2)
        return std::nullopt;
    // With values 90, 6 and 4 and a threshold of 10, the last two merge into a point of value 10
    // and 10 %.
    CPieChartData others{.id = CPieChartData::othersId, .label = label, .value = 0, .color = color};
    for (const CPieChartData &m : members) {
        others.value += m.value;
        others.percentage += m.percentage;
    }
    return others;
}

QList<CPieChartData> displayPoints(const QList<CPieChartData> &points, const QColor &color, const UiText &label,
                                   double threshold)
{
    QList<CPieChartData> out = mainPoints(points, threshold);
    // The merged slice comes last, whatever places its members had.
    if (auto others = othersGroupedPoint(points, color, label, threshold))
        out.append(*others);
    return out;
}

} // namespace tovrik_ui::pie_chart_data
