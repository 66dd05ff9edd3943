/*
 * Requests the type distribution in the given count mode and hands the stream to the logger, which
 * summarises a distribution through the helper shared with locations and tags, here under "type".
 */
#include "tovrik/application/use_cases/statistics/watch_type_distribution.h"

#include "tovrik/application/use_cases/statistics/statistics_summaries.h"

namespace tovrik {

foundation::Stream<LabelDistribution> WatchTypeDistribution::call(CountMode mode) const
{
    return logger().logStream(QStringLiteral("Watch type distribution (mode: %1)").arg(enumText(mode)), repository().watchTypeDistribution(mode),
                              [](const LabelDistribution &distribution) { return distributionSummary(distribution, QStringLiteral("type")); });
}

} // namespace tovrik
