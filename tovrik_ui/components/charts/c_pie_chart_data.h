#pragma once

#include "tovrik_ui/texts/ui_text.h"
#include "tovrik_ui/utils/icon_data.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace tovrik_ui {

// One point of a pie chart; the id "others" marks the merged slice.
struct CPieChartData {
    static inline const QString othersId = QStringLiteral("others");

    QString id;
    UiText label;
    qint64 value = 0;
    QColor color;
    double percentage = 0; // filled in by computePercentages
    IconData icon{};
    IconData selectedIcon{};

    CPieChartData copyWith(double newPercentage) const
    {
        CPieChartData copy = *this;
        copy.percentage = newPercentage;
        return copy;
    }
};

// The list operations of pie points; each answers new lists and leaves its input as it was.
namespace pie_chart_data {

qint64 totalValue(const QList<CPieChartData> &points);
// Each point's share in whole percent (halves away from zero); the list as it is when the total is 0.
QList<CPieChartData> computePercentages(const QList<CPieChartData> &points);
// The points whose percentage is below the threshold, in order.
QList<CPieChartData> othersPoints(const QList<CPieChartData> &points, double threshold);
// Whether more than one point falls below the threshold (only then do they merge).
bool hasOthersGroup(const QList<CPieChartData> &points, double threshold);
QList<CPieChartData> mainPoints(const QList<CPieChartData> &points, double threshold);
// The merged point of the points below the threshold (their summed values and rounded percentages).
std::optional<CPieChartData> othersGroupedPoint(const QList<CPieChartData> &points, const QColor &color,
                                                const UiText &label, double threshold);
QList<CPieChartData> displayPoints(const QList<CPieChartData> &points, const QColor &color, const UiText &label,
                                   double threshold);

} // namespace pie_chart_data

} // namespace tovrik_ui
