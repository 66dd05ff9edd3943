#pragma once

#include "tovrik_ui/texts/ui_text.h"
#include "tovrik_ui/utils/icon_data.h"

#include <QColor>
#include <QList>
#include <QString>

namespace tovrik_ui {

// One row of a list chart.
struct CListChartData {
    QString id;
    UiText label;
    IconData icon{};
    QColor color;
    qint64 value = 0;
    double percentage = 0; // filled in by computeAllPercentages

    CListChartData copyWith(double newPercentage) const
    {
        CListChartData copy = *this;
        copy.percentage = newPercentage;
        return copy;
    }
};

namespace list_chart_data {

qint64 totalValue(const QList<CListChartData> &rows);
// The largest value (0 for no rows).
qint64 maxValue(const QList<CListChartData> &rows);
// Each row's share of the total in whole percent (halves away from zero); the list as it is when
// the total or the largest value is 0.
QList<CListChartData> computeAllPercentages(const QList<CListChartData> &rows);

} // namespace list_chart_data

} // namespace tovrik_ui
