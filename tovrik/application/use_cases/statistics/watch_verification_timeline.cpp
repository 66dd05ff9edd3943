#include "tovrik/application/use_cases/statistics/watch_verification_timeline.h"

#include "tovrik/application/use_cases/statistics/statistics_summaries.h"

namespace tovrik {

foundation::Stream<QList<VerificationTimelinePoint>> WatchVerificationTimeline::call() const
{
    return logger().logStream(QStringLiteral("Watch verification timeline"), repository().watchVerificationTimeline(),
                              [](const QList<VerificationTimelinePoint> &points) { return bucketsSummary(points, QStringLiteral("verification")); });
}

} // namespace tovrik
