#pragma once

#include <QList>

#include <cmath>

namespace tovrik_ui::chart_shares {

// The sum of the rows' values (0 for no rows).
template <typename Row>
qint64 totalValue(const QList<Row> &rows)
{
    qint64 total = 0;
    for (const Row &row : rows)
        total += row.value;
    return total;
}

// Copies of the rows with each one's share of `total` in whole percent (halves away from zero).
template <typename Row>
QList<Row> withPercentages(const QList<Row> &rows, qint64 total)
{
    QList<Row> out;
    out.reserve(rows.size());
    for (const Row &row : rows)
        out.append(row.copyWith(std::round(double(row.value) / double(total) * 100)));
    return out;
}

} // namespace tovrik_ui::chart_shares
