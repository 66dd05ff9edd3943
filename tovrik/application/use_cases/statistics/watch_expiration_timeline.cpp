/*
 * Joins the repository's expiration stream to the logger; the summary comes from bucketsSummary,
 * shared with the other bucket statistics, so the word "expiration" tells it which one it
 * describes.
 */
#include "tovrik/application/use_cases/statistics/watch_expiration_timeline.h"

#include "tovrik/application/use_cases/statistics/statistics_summaries.h"

namespace tovrik {

foundation::Stream<QList<ExpirationTimelinePoint>> WatchExpirationTimeline::call() const
{
    return logger().logStream(QStringLiteral("Watch expiration timeline"), repository().watchExpirationTimeline(),
                              [](const QList<ExpirationTimelinePoint> &points) { return bucketsSummary(points, QStringLiteral("expiration")); });
}

} // namespace tovrik
