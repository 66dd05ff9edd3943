/*
 * Routes the repository's stock-level stream through the use-case logger under a fixed label, and
 * names the points "stock level" for bucketsSummary, which is a common helper of the bucket
 * statistics.
 */
#include "tovrik/application/use_cases/statistics/watch_stock_level_distribution.h"

#include "tovrik/application/use_cases/statistics/statistics_summaries.h"

namespace tovrik {

foundation::Stream<QList<StockLevelDistributionPoint>> WatchStockLevelDistribution::call() const
{
    return logger().logStream(QStringLiteral("Watch stock level distribution"), repository().watchStockLevelDistribution(),
                              [](const QList<StockLevelDistributionPoint> &points) { return bucketsSummary(points, QStringLiteral("stock level")); });
}

} // namespace tovrik
