#pragma once

#include "tovrik/application/use_cases/seed_data/seed_local_mode_labels_use_case.h"
#include "tovrik/infrastructure/database/app_database_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"

#include "foundation/providers/providers.h"

namespace tovrik {

// The local-mode seeding over repositories of its own, bound to the empty organisation in
// local-only mode whatever organisation the settings name; the items carry the stored current
// user (or the empty text) as last modifier, so the use case is rebuilt when that user changes.
inline SeedLocalModeLabelsUseCasePtr makeSeedLocalModeLabelsUseCase(foundation::Ref &ref)
{
    const PowerSyncDatabasePtr database = ref.watch(powerSyncInstanceProvider);
    const foundation::LoggerPtr logger = ref.watch(loggerProvider);
    const auto organizations = std::make_shared<OrganizationRepositoryImpl>(database, logger);
    const auto hierarchy = std::make_shared<LabelHierarchyRepositoryImpl>(database, QString(), true, logger);
    return std::make_shared<const SeedLocalModeLabelsUseCase>(
        std::make_shared<LabelsRepositoryImpl>(database, QString(), organizations, true, logger),
        std::make_shared<ItemsRepositoryImpl>(database, QString(), organizations, hierarchy, true, logger, FtsHelpers(),
                                              detail::watchCurrentUserId(ref)),
        ref.watch(localSettingsRepositoryProvider), UseCaseLogger(ref.watch(loggingServiceProvider)),
        ref.watch(appDatabaseProvider));
}

extern const foundation::Provider<SeedLocalModeLabelsUseCasePtr> seedLocalModeLabelsUseCaseProvider;

} // namespace tovrik
