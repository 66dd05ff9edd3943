#pragma once

#include "tovrik/application/use_cases/statistics/statistics_use_case.h"

namespace tovrik {

// The items by their count: seven buckets from zero to more than fifty.
class WatchStockLevelDistribution : public StatisticsUseCase {
public:
    using StatisticsUseCase::StatisticsUseCase;

    foundation::Stream<QList<StockLevelDistributionPoint>> call() const;
};

} // namespace tovrik
