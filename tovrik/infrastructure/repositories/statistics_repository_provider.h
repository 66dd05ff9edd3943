#pragma once

#include "tovrik/infrastructure/repositories/repository_providers.h"
#include "tovrik/infrastructure/repositories/statistics_repository_impl.h"

#include "foundation/providers/providers.h"

namespace tovrik {

// The statistics over the current repositories: rebuilt with them (a new organisation, sync mode
// or schema), so every statistic is then read anew.
extern const foundation::Provider<StatisticsRepositoryPtr> statisticsRepositoryProvider;

} // namespace tovrik
