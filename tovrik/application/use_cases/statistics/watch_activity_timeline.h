#pragma once

#include "tovrik/application/use_cases/statistics/statistics_use_case.h"

namespace tovrik {

// Creations and change entries of the last seven periods.
class WatchActivityTimeline : public StatisticsUseCase {
public:
    using StatisticsUseCase::StatisticsUseCase;

    foundation::Stream<QList<ActivityTimelinePoint>> call(foundation::Period period) const;
};

} // namespace tovrik
