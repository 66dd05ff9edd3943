#pragma once

#include "tovrik/application/use_cases/changelog/watch_distinct_user_ids.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"

#include "foundation/providers/providers.h"

namespace tovrik {

extern const foundation::Provider<std::shared_ptr<const WatchDistinctUserIds>> watchDistinctUserIdsUseCaseProvider;

extern const foundation::StreamProvider<QStringList> watchDistinctUserIdsCallProvider;

} // namespace tovrik
