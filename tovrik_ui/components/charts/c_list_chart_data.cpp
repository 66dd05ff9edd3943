#include "tovrik_ui/components/charts/c_list_chart_data.h"

#include <cmath>

namespace tovrik_ui::list_chart_data {

qint64 totalValue(const QList<CListChartData> &rows)
{
    qint64 total = 0;
    for (const CListChartData &row : rows)
        total += row.value;
    return total;
}

qint64 maxValue(const QList<CListChartData> &rows)
{
    if (rows.isEmpty())
        return 0;
    qint64 max = rows.first().value;
    for (const CListChartData &row : rows)
        max = std::max(max, row.value);
    return max;
}

QList<CListChartData> computeAllPercentages(const QList<CListChartData> &rows)
{
    const qint64 total = totalValue(rows);
    if (total == 0 || maxValue(rows) == 0)
        return rows;
    QList<CListChartData> out;
    out.reserve(rows.size());
    for (const CListChartData &row : rows)
        out.append(row.copyWith(std::round(double(row.value) / double(total) * 100)));
    return out;
}

} // namespace tovrik_ui::list_chart_data
