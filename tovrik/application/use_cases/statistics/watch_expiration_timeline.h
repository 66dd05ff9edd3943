#pragma once

#include "tovrik/application/use_cases/statistics/statistics_use_case.h"

namespace tovrik {

// When the items expire: seven buckets from expired to no expiration.
class WatchExpirationTimeline : public StatisticsUseCase {
public:
    using StatisticsUseCase::StatisticsUseCase;

    foundation::Stream<QList<ExpirationTimelinePoint>> call() const;
};

} // namespace tovrik
