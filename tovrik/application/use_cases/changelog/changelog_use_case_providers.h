#pragma once

#include "tovrik/application/use_cases/changelog/watch_distinct_user_ids.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"

#include "foundation/providers/providers.h"

namespace tovrik {

inline const foundation::Provider<std::shared_ptr<const WatchDistinctUserIds>> watchDistinctUserIdsUseCaseProvider(
    "watchDistinctUserIdsUseCaseProvider",
    [](foundation::Ref &ref) { return std::make_shared<const WatchDistinctUserIds>(ref.watch(changelogRepositoryProvider)); },
    {.dependencies = {changelogRepositoryProvider}});

inline const foundation::StreamProvider<QStringList> watchDistinctUserIdsCallProvider(
    "watchDistinctUserIdsCallProvider", [](foundation::Ref &ref) { return ref.watch(watchDistinctUserIdsUseCaseProvider)->call(); },
    {.dependencies = {watchDistinctUserIdsUseCaseProvider}});

} // namespace tovrik
