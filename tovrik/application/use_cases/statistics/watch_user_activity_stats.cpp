/*
 * Returns the logged stream of user activity for a set of change kinds in a time range; the label
 * names the range before the kinds, while the repository call takes the kinds first.
 */
#include "tovrik/application/use_cases/statistics/watch_user_activity_stats.h"

#include "tovrik/application/use_cases/statistics/statistics_summaries.h"

namespace tovrik {

foundation::Stream<QList<UserActivityStats>> WatchUserActivityStats::call(const ModificationTypeSet &types, const foundation::TimeRange &range) const
{
    return logger().logStream(QStringLiteral("Watch user activity stats (") + range.toString() + QStringLiteral(", ") + modificationTypeSetText(types) + u')', repository().watchUserActivityStats(types, range),
                              [](const QList<UserActivityStats> &users) { return userActivitySummary(users); });
}

} // namespace tovrik
