#pragma once

#include "support/event_loop.h"

#include "tovrik/infrastructure/local_storage/adapters/box_adapter_registrar.h"
#include "tovrik/infrastructure/local_storage/local_settings_service.h"

#include <functional>

namespace shelltest {

// Stores a settings record in the settings box of `dataFolder`, as an earlier run would have.
inline void storeSettingsAt(const QString &dataFolder, const std::function<void(tovrik::LocalSettings &)> &change)
{
    auto store = std::make_shared<tovrik::BoxStore>();
    store->init(dataFolder);
    tovrik::BoxAdapterRegistrar::registerAdapters(*store);
    auto service = std::make_shared<tovrik::LocalSettingsService>(store);
    testsupport::await(service->init());
    tovrik::LocalSettings settings = service->getSettings();
    change(settings);
    testsupport::await(service->updateSettings(settings));
}

} // namespace shelltest
