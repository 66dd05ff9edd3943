#pragma once

#include "tovrik/application/use_cases/statistics/statistics_use_case.h"

namespace tovrik {

// How long ago the items were verified: six buckets from never to two years.
class WatchVerificationTimeline : public StatisticsUseCase {
public:
    using StatisticsUseCase::StatisticsUseCase;

    foundation::Stream<QList<VerificationTimelinePoint>> call() const;
};

} // namespace tovrik
