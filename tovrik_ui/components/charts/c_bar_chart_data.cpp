/*
 * Does the arithmetic behind the bar chart's axis, bars and labels as free functions without
 * state. The largest value and a line count taken from the height lead to the grid step. Bar
 * widths and the thinning of x labels are worked out separately, from counts and limits.
 */
#include "tovrik_ui/components/charts/c_bar_chart_data.h"

#include <algorithm>
#include <cmath>

namespace tovrik_ui::bar_chart_math {

double computeMaxY(const QList<CBarChartData> &data)
{
    if (data.isEmpty())
        return 10;
    double max = data.first().value;
    for (const CBarChartData &bar : data)
        max = std::max(max, bar.value);
    return max;
}

double computeMaxY(const QList<CGroupedBarChartData> &groups)
{
    double max = 0;
    for (const CGroupedBarChartData &group : groups) {
        for (double v : group.values)
            max = std::max(max, v);
    }
    return max > 0 ? max : 10;
}

int calculateTargetGridLines(double height)
{
    // One line per 40 pixels: 200 gives 5, while 60 gives 1, raised to 2.
    return std::clamp(static_cast<int>(std::floor(height / 40)), 2, 6);
}

double calculateNiceInterval(int lines, double maxY)
{
    if (!(maxY > 0) || lines < 1)
        return 1;
    const double raw = maxY / lines;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double ratio = raw / magnitude;
    // For 120 over 4 lines, raw is 30 and the ratio 3, so the step is 20 and the grid gets 6
    // intervals: `lines` is a target only.
    const double step = ratio <= 1.5 ? 1 : ratio <= 3 ? 2 : ratio <= 7 ? 5 : 10;
    return std::max(1.0, step * magnitude);
}

double calculateBarWidth(double width, int dataCount, int seriesCount, double minWidth, double maxWidth)
{
    if (dataCount <= 0)
        return 32;
    const int s = std::max(1, seriesCount);
    // Width 350 with 5 groups of 2 series: (300 / 5 * 0.7 - 2) / 2 = 20.
    const double w = ((width - 50) / dataCount * 0.7 - (s - 1) * 2) / s;
    return std::clamp(w, minWidth, std::max(minWidth, maxWidth));
}

QString formatYValue(double value)
{
    if (value >= 1'000'000)
        return QString::number(value / 1'000'000, 'f', 1) + u'M';
    if (value >= 1'000)
        return QString::number(value / 1'000, 'f', 1) + u'K';
    return QString::number(static_cast<qint64>(value));
}

bool showsXLabel(int index, int count, std::optional<int> maxVisible)
{
    if (index < 0 || index >= count)
        return false;
    if (!maxVisible)
        return true;
    // At least 2, so the division below never divides by zero.
    const int m = std::max(2, *maxVisible);
    if (m >= count || index == 0 || index == count - 1)
        return true;
    // 30 bars with 6 labels give step 6: 0, 6, 12, 18, 24 and the last, 29.
    const int step = static_cast<int>(std::ceil(double(count - 1) / (m - 1)));
    return index % step == 0;
}

} // namespace tovrik_ui::bar_chart_math
