#pragma once

#include "foundation/providers/provider.h"

#include <memory>

namespace tovrik {

class StatisticsRepository;

// The statistics over the current repositories: rebuilt with them (a new organisation, sync mode
// or schema), so every statistic is then read anew.
extern const foundation::Provider<std::shared_ptr<StatisticsRepository>> statisticsRepositoryProvider;

} // namespace tovrik
