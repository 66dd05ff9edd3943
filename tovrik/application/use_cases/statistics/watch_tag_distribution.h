#pragma once

#include "tovrik/application/use_cases/statistics/statistics_use_case.h"

namespace tovrik {

// The items (or pieces) per tag.
class WatchTagDistribution : public StatisticsUseCase {
public:
    using StatisticsUseCase::StatisticsUseCase;

    foundation::Stream<LabelDistribution> call(CountMode mode) const;
};

} // namespace tovrik
