#include "tovrik/domain/statistics/label_distribution.h"

#include <algorithm>
#include <numeric>

namespace tovrik {

LabelDistribution LabelDistribution::fromPoints(QList<LabelDistributionPoint> unsorted)
{
    // Sorted through their positions, then each point moved once into its place: sorting the points
    // themselves moves their lists and texts many times over, and GCC 12 takes those moves of the
    // optional colour for reads of uninitialised memory.
    QList<qsizetype> order(unsorted.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return unsorted[a].count > unsorted[b].count; });
    QList<LabelDistributionPoint> points;
    points.reserve(unsorted.size());
    for (const qsizetype i : order)
        points.append(std::move(unsorted[i]));
    qint64 total = 0;
    for (const LabelDistributionPoint &point : points)
        total += point.count;
    const qint64 max = points.isEmpty() ? 0 : points.first().count;
    const double average = points.isEmpty() ? 0.0 : double(total) / double(points.size());
    return LabelDistribution{.points = std::move(points), .maxCount = max, .avgCount = average, .totalItems = total};
}

} // namespace tovrik
