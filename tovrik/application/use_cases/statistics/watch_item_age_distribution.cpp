/*
 * Returns the repository's item-age stream by way of the use-case logger, passing a fixed label
 * and a lambda that has the shared bucketsSummary describe the points under the word "age".
 */
#include "tovrik/application/use_cases/statistics/watch_item_age_distribution.h"

#include "tovrik/application/use_cases/statistics/statistics_summaries.h"

namespace tovrik {

foundation::Stream<QList<ItemAgeDistributionPoint>> WatchItemAgeDistribution::call() const
{
    return logger().logStream(QStringLiteral("Watch item age distribution"), repository().watchItemAgeDistribution(),
                              [](const QList<ItemAgeDistributionPoint> &points) { return bucketsSummary(points, QStringLiteral("age")); });
}

} // namespace tovrik
