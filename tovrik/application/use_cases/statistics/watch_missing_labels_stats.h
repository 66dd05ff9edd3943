#pragma once

#include "tovrik/application/use_cases/statistics/statistics_use_case.h"

namespace tovrik {

// The items without a location, a type, tags, or all three.
class WatchMissingLabelsStats : public StatisticsUseCase {
public:
    using StatisticsUseCase::StatisticsUseCase;

    foundation::Stream<MissingLabelsStats> call() const;
};

} // namespace tovrik
