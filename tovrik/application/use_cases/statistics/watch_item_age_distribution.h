#pragma once

#include "tovrik/application/use_cases/statistics/statistics_use_case.h"

namespace tovrik {

// The items by their age: eight buckets from a day to more than two years.
class WatchItemAgeDistribution : public StatisticsUseCase {
public:
    using StatisticsUseCase::StatisticsUseCase;

    foundation::Stream<QList<ItemAgeDistributionPoint>> call() const;
};

} // namespace tovrik
