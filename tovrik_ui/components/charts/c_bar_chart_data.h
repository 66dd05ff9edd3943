#pragma once

#include "tovrik_ui/texts/ui_text.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace tovrik_ui {

// One bar of a single-series chart. The label is the tooltip title, the legend label and the
// x-axis label when there is no short one.
struct CBarChartData {
    UiText label;
    std::optional<UiText> shortLabel;
    double value = 0;
    QColor color;
};

// One series of a grouped chart: the key of its value in every group.
struct CBarChartSeries {
    QString key;
    UiText label;
    QColor color;
};

// One group of a grouped chart; a series whose key is missing counts as 0.
struct CGroupedBarChartData {
    UiText label;
    std::optional<UiText> shortLabel;
    QHash<QString, double> values;

    double valueFor(const QString &key) const { return values.value(key, 0.0); }
};

// The numbers a bar chart lays itself out by.
namespace bar_chart_math {

// The largest value: of a grouped chart's positive values (10 when there is none), of a single
// series' values (10 when there are no bars).
double computeMaxY(const QList<CBarChartData> &data);
double computeMaxY(const QList<CGroupedBarChartData> &groups);
// floor(height / 40) grid lines, at least 2 and at most 6.
int calculateTargetGridLines(double height);
// A "nice" step (1, 2 or 5 times a power of ten) for about `lines` lines up to maxY. The charts
// show counts, so the step is never below 1.
double calculateNiceInterval(int lines, double maxY);
// ((width - 50) / n × 0.7 - (s - 1) × 2) / s, clamped to minWidth..maxWidth; 32 without data.
double calculateBarWidth(double width, int dataCount, int seriesCount, double minWidth = 6, double maxWidth = 32);
// "2.0M", "1.5K", "750": axis labels.
QString formatYValue(double value);
// Whether the x-axis label of index i of n shows when at most about `maxVisible` are wanted
// (none: all; below 2 counts as 2): the first and last always, the others every ceil((n-1)/(m-1)).
bool showsXLabel(int index, int count, std::optional<int> maxVisible);

} // namespace bar_chart_math

} // namespace tovrik_ui
