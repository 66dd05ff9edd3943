/*
 * Passes the count mode to both the repository's location query and the log label, then returns
 * the logged stream; distributionSummary also serves the tag and type statistics, hence the
 * "location" argument.
 */
#include "tovrik/application/use_cases/statistics/watch_location_distribution.h"

#include "tovrik/application/use_cases/statistics/statistics_summaries.h"

namespace tovrik {

foundation::Stream<LabelDistribution> WatchLocationDistribution::call(CountMode mode) const
{
    return logger().logStream(QStringLiteral("Watch location distribution (mode: %1)").arg(enumText(mode)), repository().watchLocationDistribution(mode),
                              [](const LabelDistribution &distribution) { return distributionSummary(distribution, QStringLiteral("location")); });
}

} // namespace tovrik
