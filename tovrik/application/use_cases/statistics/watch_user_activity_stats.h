#pragma once

#include "tovrik/application/use_cases/statistics/statistics_use_case.h"

namespace tovrik {

// The ten most active users of the range, counting the entries of `types`.
class WatchUserActivityStats : public StatisticsUseCase {
public:
    using StatisticsUseCase::StatisticsUseCase;

    foundation::Stream<QList<UserActivityStats>> call(const ModificationTypeSet &types, const foundation::TimeRange &range) const;
};

} // namespace tovrik
