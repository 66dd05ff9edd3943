/*
 * Asks the statistics repository for the activity timeline of the given period and returns it
 * through the use-case logger, whose label carries the period's name and whose lambda condenses a
 * points list to a summary.
 */
#include "tovrik/application/use_cases/statistics/watch_activity_timeline.h"

#include "tovrik/application/use_cases/statistics/statistics_summaries.h"

namespace tovrik {

foundation::Stream<QList<ActivityTimelinePoint>> WatchActivityTimeline::call(foundation::Period period) const
{
    return logger().logStream(QStringLiteral("Watch activity timeline (%1)").arg(enumText(period)), repository().watchActivityTimeline(period),
                              [](const QList<ActivityTimelinePoint> &points) { return activitySummary(points); });
}

} // namespace tovrik
