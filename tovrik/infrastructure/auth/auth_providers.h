#pragma once

#include "tovrik/core/delayer.h"
#include "tovrik/infrastructure/auth/auth_api_repository_impl.h"
#include "tovrik/infrastructure/auth/auth_manager_impl.h"
#include "tovrik/infrastructure/auth/session_repository.h"
#include "tovrik/infrastructure/backend/backend_providers.h"
#include "tovrik/infrastructure/database/powersync/sync_connection_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik/infrastructure/logging/logging_providers.h"

#include "foundation/providers/providers.h"

namespace tovrik {

// The account repository over the REST client; built when first watched, dropped when unwatched.
inline const foundation::Provider<AuthApiRepositoryPtr> authApiRepositoryProvider(
    "authApiRepositoryProvider",
    [](foundation::Ref &ref) -> AuthApiRepositoryPtr {
        return std::make_shared<AuthApiRepositoryImpl>(ref.watch(openapiClientProvider), ref.watch(localSettingsRepositoryProvider),
                                                       ref.watch(loggerProvider));
    },
    {.dependencies = {openapiClientProvider, localSettingsRepositoryProvider, loggerProvider}});

// The auth manager, kept for the life of the container.
inline const foundation::Provider<AuthManagerPtr> authManagerProvider(
    "authManagerProvider",
    [](foundation::Ref &ref) -> AuthManagerPtr {
        return std::make_shared<AuthManagerImpl>(ref.watch(powerSyncInstanceProvider), ref.watch(syncConnectionProvider),
                                                 ref.watch(tovrikConnectorProvider), ref.watch(cookieHttpClientProvider),
                                                 ref.watch(localSettingsRepositoryProvider), ref.watch(loggerProvider),
                                                 ref.watch(delayerProvider));
    },
    {.keepAlive = true,
     .dependencies = {powerSyncInstanceProvider, syncConnectionProvider, tovrikConnectorProvider, cookieHttpClientProvider,
                      localSettingsRepositoryProvider, loggerProvider, delayerProvider}});

// The stored session.
inline const foundation::Provider<SessionRepositoryPtr> sessionRepositoryProvider(
    "sessionRepositoryProvider",
    [](foundation::Ref &ref) {
        return std::make_shared<SessionRepository>(ref.watch(localSettingsRepositoryProvider), ref.watch(loggerProvider));
    },
    {.dependencies = {localSettingsRepositoryProvider, loggerProvider}});

} // namespace tovrik
