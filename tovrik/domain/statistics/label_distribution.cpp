#include "tovrik/domain/statistics/label_distribution.h"

#include <algorithm>

namespace tovrik {

LabelDistribution LabelDistribution::fromPoints(QList<LabelDistributionPoint> points)
{
    std::stable_sort(points.begin(), points.end(),
                     [](const LabelDistributionPoint &a, const LabelDistributionPoint &b) { return a.count > b.count; });
    qint64 total = 0;
    for (const LabelDistributionPoint &point : points)
        total += point.count;
    const qint64 max = points.isEmpty() ? 0 : points.first().count;
    const double average = points.isEmpty() ? 0.0 : double(total) / double(points.size());
    return LabelDistribution{.points = std::move(points), .maxCount = max, .avgCount = average, .totalItems = total};
}

} // namespace tovrik
