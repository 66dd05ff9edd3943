#pragma once

#include "foundation/providers/providers.h"
#include "tovrik/core/unimplemented_error.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository_impl.h"
#include "tovrik/infrastructure/logging/logging_providers.h"

namespace tovrik {

// The settings service start-up opened; start-up overrides this with that instance.
inline const foundation::Provider<LocalSettingsServicePtr> localSettingsServiceProvider(
    "localSettingsServiceProvider",
    [](foundation::Ref &) -> LocalSettingsServicePtr {
        throw UnimplementedError(
            QStringLiteral("LocalSettingsService must be overridden in main() with an initialized instance"));
    },
    {.keepAlive = true});

// The record start-up read; start-up overrides this with it.
inline const foundation::Provider<LocalSettings> localSettingsInitProvider(
    "localSettingsInitProvider", [](foundation::Ref &) -> LocalSettings { throw UnimplementedError(); });

inline const foundation::Provider<LocalSettingsRepositoryPtr> localSettingsRepositoryProvider(
    "localSettingsRepositoryProvider",
    [](foundation::Ref &ref) -> LocalSettingsRepositoryPtr {
        return std::make_shared<LocalSettingsRepositoryImpl>(ref.watch(localSettingsServiceProvider),
                                                             ref.watch(loggerProvider));
    },
    {.keepAlive = true, .dependencies = {localSettingsServiceProvider, loggerProvider}});

} // namespace tovrik
