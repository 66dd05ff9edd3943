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
extern const foundation::Provider<AuthApiRepositoryPtr> authApiRepositoryProvider;

// The auth manager, kept for the life of the container.
extern const foundation::Provider<AuthManagerPtr> authManagerProvider;

// The stored session.
extern const foundation::Provider<SessionRepositoryPtr> sessionRepositoryProvider;

} // namespace tovrik
