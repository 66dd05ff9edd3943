#pragma once

#include "tovrik_ui/components/charts/c_pie_chart.h"

#include <QColor>
#include <QList>

namespace chart_samples {

// The accent colours the chart tests draw with.
inline const QColor green = QColor::fromRgba(0xFF42AF8B), orange = QColor::fromRgba(0xFFE49329),
                    purple = QColor::fromRgba(0xFFEA4691), red = QColor::fromRgba(0xFFCD4266),
                    yellow = QColor::fromRgba(0xFFF9DA47), blue = QColor::fromRgba(0xFF5155D1),
                    gray = QColor::fromRgba(0xFF8C8C9A);

// The percentage of each point, in order.
inline QList<double> percentagesOf(const QList<tovrik_ui::CPieChartData> &points)
{
    QList<double> out;
    for (const auto &p : points)
        out.append(p.percentage);
    return out;
}

} // namespace chart_samples
