#pragma once

#include "tovrik/application/use_cases/statistics/statistics_use_case.h"

namespace tovrik {

// The register's size at the end of each of the last seven periods.
class WatchCumulativeItemCount : public StatisticsUseCase {
public:
    using StatisticsUseCase::StatisticsUseCase;

    foundation::Stream<QList<CumulativeCountPoint>> call(foundation::Period period) const;
};

} // namespace tovrik
