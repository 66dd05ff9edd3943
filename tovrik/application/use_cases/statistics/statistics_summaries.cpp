/*
 * Formats statistics values as single log lines. Each function reads only its argument and returns
 * a new text; lists are reduced to sums or joined with commas.
 */
#include "tovrik/application/use_cases/statistics/statistics_summaries.h"

namespace tovrik {

QString distributionSummary(const LabelDistribution &distribution, const QString &what)
{
    // The average is formatted beforehand to fix it at one decimal: 2.333 becomes 2.3.
    return QStringLiteral("Received %1 %2 points, max=%3, avg=%4")
        .arg(distribution.points.size())
        .arg(what)
        .arg(distribution.maxCount)
        .arg(QString::number(distribution.avgCount, 'f', 1));
}

QString activitySummary(const QList<ActivityTimelinePoint> &points)
{
    // 64-bit sums over all points: (created 2, modified 5) and (3, 1) give created=5, modified=6.
    qint64 created = 0;
    qint64 modified = 0;
    for (const ActivityTimelinePoint &point : points) {
        created += point.created;
        modified += point.modified;
    }
    return QStringLiteral("Received %1 points: created=%2, modified=%3").arg(points.size()).arg(created).arg(modified);
}

QString cumulativeSummary(const QList<CumulativeCountPoint> &points)
{
    QStringList counts;
    for (const CumulativeCountPoint &point : points)
        counts.append(QString::number(point.cumulativeCount));
    // An empty list leaves nothing after the colon.
    return QStringLiteral("Received %1 cumulative points: ").arg(points.size()) + counts.join(QStringLiteral(", "));
}

QString userActivitySummary(const QList<UserActivityStats> &users)
{
    QStringList items;
    for (const UserActivityStats &user : users)
        items.append(user.userName + u':' + QString::number(user.totalActivity));
    // The names are appended after arg() has run, so a user name containing a marker such as %1 is
    // logged literally.
    return QStringLiteral("Received %1 user stats: ").arg(users.size()) + items.join(QStringLiteral(", "));
}

QString missingLabelsSummary(const MissingLabelsStats &stats)
{
    return QStringLiteral("Missing labels: location=%1, type=%2, tags=%3")
        .arg(stats.missingLocationCount)
        .arg(stats.missingTypeCount)
        .arg(stats.missingTagsCount);
}

} // namespace tovrik
