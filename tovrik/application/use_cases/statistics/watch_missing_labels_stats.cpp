/*
 * Takes no parameters, so its label is fixed: the repository's missing-labels stream goes through
 * the logger, with missingLabelsSummary giving the short text for a value.
 */
#include "tovrik/application/use_cases/statistics/watch_missing_labels_stats.h"

#include "tovrik/application/use_cases/statistics/statistics_summaries.h"

namespace tovrik {

foundation::Stream<MissingLabelsStats> WatchMissingLabelsStats::call() const
{
    return logger().logStream(QStringLiteral("Watch missing labels stats"), repository().watchMissingLabelsStats(),
                              [](const MissingLabelsStats &stats) { return missingLabelsSummary(stats); });
}

} // namespace tovrik
