/*
 * Finds the totals, maximum and percentages of list chart rows, working on the list passed in
 * without changing it.
 */
#include "tovrik_ui/components/charts/c_list_chart_data.h"

#include "tovrik_ui/components/charts/chart_shares.h"

namespace tovrik_ui::list_chart_data {

qint64 totalValue(const QList<CListChartData> &rows) { return chart_shares::totalValue(rows); }

qint64 maxValue(const QList<CListChartData> &rows)
{
    if (rows.isEmpty())
        return 0;
    // Starting from a real row rather than 0 keeps negative lists right: -5 and -2 give -2.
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
    return chart_shares::withPercentages(rows, total);
}

} // namespace tovrik_ui::list_chart_data
