/*
 * Feeds the repository's cumulative count stream for one period into the use-case logger, with the
 * period written into the label so that log entries for different periods can be told apart.
 */
#include "tovrik/application/use_cases/statistics/watch_cumulative_item_count.h"

#include "tovrik/application/use_cases/statistics/statistics_summaries.h"

namespace tovrik {

foundation::Stream<QList<CumulativeCountPoint>> WatchCumulativeItemCount::call(foundation::Period period) const
{
    return logger().logStream(QStringLiteral("Watch cumulative item count (%1)").arg(enumText(period)), repository().watchCumulativeItemCount(period),
                              [](const QList<CumulativeCountPoint> &points) { return cumulativeSummary(points); });
}

} // namespace tovrik
