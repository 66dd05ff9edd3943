#pragma once

#include "foundation/providers/providers.h"
#include "tovrik/core/unimplemented_error.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository_impl.h"
#include "tovrik/infrastructure/logging/logging_providers.h"

namespace tovrik {

// The settings service start-up opened; start-up overrides this with that instance.
extern const foundation::Provider<LocalSettingsServicePtr> localSettingsServiceProvider;

// The record start-up read; start-up overrides this with it.
extern const foundation::Provider<LocalSettings> localSettingsInitProvider;

extern const foundation::Provider<LocalSettingsRepositoryPtr> localSettingsRepositoryProvider;

} // namespace tovrik
