/*
 * Requests the tag distribution in the given count mode and returns it as a logged stream, with
 * the mode in the label and "tag" as the noun for the shared distributionSummary.
 */
#include "tovrik/application/use_cases/statistics/watch_tag_distribution.h"

#include "tovrik/application/use_cases/statistics/statistics_summaries.h"

namespace tovrik {

foundation::Stream<LabelDistribution> WatchTagDistribution::call(CountMode mode) const
{
    return logger().logStream(QStringLiteral("Watch tag distribution (mode: %1)").arg(enumText(mode)), repository().watchTagDistribution(mode),
                              [](const LabelDistribution &distribution) { return distributionSummary(distribution, QStringLiteral("tag")); });
}

} // namespace tovrik
