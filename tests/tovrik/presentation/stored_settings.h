#pragma once

#include "foundation/logging/logger.h"
#include "foundation/logging/logger_settings.h"
#include "tovrik/infrastructure/local_storage/adapters/box_adapter_registrar.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_service.h"
#include "tovrik/infrastructure/logging/logging_providers.h"

#include "support/event_loop.h"

#include <QTemporaryDir>

#include <vector>

namespace testsupport {

// The local settings as start-up wires them: a settings service over a box in a temporary
// folder, a quiet logger keeping its history, and the overrides that give a container both and
// the start-up record.
class StoredSettings {
public:
    explicit StoredSettings(const tovrik::LocalSettings &stored = {})
    {
        store->init(dir.path());
        tovrik::BoxAdapterRegistrar::registerAdapters(*store);
        foundation::LoggerSettings quiet;
        quiet.useConsoleLogs = false;
        logger = std::make_shared<foundation::Logger>(quiet);
        service = std::make_shared<tovrik::LocalSettingsService>(store, logger);
        await(service->init());
        await(service->updateSettings(stored));
        startUp = stored;
    }

    std::vector<foundation::ProviderOverride> overrides() const
    {
        return {tovrik::loggerProvider.overrideWithValue(logger),
                tovrik::localSettingsServiceProvider.overrideWithValue(service),
                tovrik::localSettingsInitProvider.overrideWithValue(startUp)};
    }
    tovrik::LocalSettings current() const { return service->getSettings(); }

    QTemporaryDir dir;
    std::shared_ptr<tovrik::BoxStore> store = std::make_shared<tovrik::BoxStore>();
    foundation::LoggerPtr logger;
    std::shared_ptr<tovrik::LocalSettingsService> service;
    tovrik::LocalSettings startUp;
};

} // namespace testsupport
