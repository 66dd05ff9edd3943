#pragma once

#include "tovrik/domain/statistics/activity_timeline_point.h"
#include "tovrik/domain/statistics/bucket_points.h"
#include "tovrik/domain/statistics/label_distribution.h"
#include "tovrik/domain/statistics/missing_labels_stats.h"
#include "tovrik/domain/statistics/user_activity_stats.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tovrik {

// The log lines of the statistics use cases, one per delivered value.

// "Received 7 expiration buckets: expired=0, thisWeek=2, …" (bare bucket names).
template <typename Point>
QString bucketsSummary(const QList<Point> &points, const QString &what)
{
    QStringList buckets;
    for (const Point &point : points)
        buckets.append(enumName(point.bucket) + u'=' + QString::number(point.count));
    return QStringLiteral("Received %1 %2 buckets: ").arg(points.size()).arg(what) + buckets.join(QStringLiteral(", "));
}

// "Received 3 location points, max=4, avg=2.3" (the average with one decimal).
QString distributionSummary(const LabelDistribution &distribution, const QString &what);

// "Received 7 points: created=12, modified=30" (sums over the points).
QString activitySummary(const QList<ActivityTimelinePoint> &points);

// "Received 7 cumulative points: 1, 1, 2, 5, 5, 8, 9" (oldest first).
QString cumulativeSummary(const QList<CumulativeCountPoint> &points);

// "Received 2 user stats: Ann:5, :3".
QString userActivitySummary(const QList<UserActivityStats> &users);

// "Missing labels: location=1, type=2, tags=3".
QString missingLabelsSummary(const MissingLabelsStats &stats);

} // namespace tovrik
