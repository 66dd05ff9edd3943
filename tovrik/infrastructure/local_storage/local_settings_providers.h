#pragma once

#include "tovrik/infrastructure/local_storage/local_settings.h"

#include "foundation/providers/provider.h"

#include <memory>

namespace tovrik {

class LocalSettingsRepository;
class LocalSettingsService;

// The settings service start-up opened; start-up overrides this with that instance.
extern const foundation::Provider<std::shared_ptr<LocalSettingsService>> localSettingsServiceProvider;

// The record start-up read; start-up overrides this with it.
extern const foundation::Provider<LocalSettings> localSettingsInitProvider;

extern const foundation::Provider<std::shared_ptr<LocalSettingsRepository>> localSettingsRepositoryProvider;

} // namespace tovrik
