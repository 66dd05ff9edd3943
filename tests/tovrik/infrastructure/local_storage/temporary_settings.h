#pragma once

#include "tovrik/infrastructure/local_storage/adapters/box_adapter_registrar.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository_impl.h"

#include "support/event_loop.h"

#include <QDir>
#include <QTemporaryDir>

namespace testsupport {

// The settings as the program has them (store, service and repository over a box file in a
// temporary folder), for fixtures of code that reads or writes the settings. These objects check
// in development builds that they are used on the main thread, so a call from a database thread
// fails the test.
class TemporarySettings {
    QTemporaryDir m_directory;

public:
    explicit TemporarySettings(foundation::LoggerPtr logger)
    {
        store->init(m_directory.path());
        tovrik::BoxAdapterRegistrar::registerAdapters(*store);
        service = std::make_shared<tovrik::LocalSettingsService>(store, logger);
        await(service->init());
        repository = std::make_shared<tovrik::LocalSettingsRepositoryImpl>(service, std::move(logger));
    }

    // From here on every write fails: the folder of the box file is gone.
    void breakStorage() { QDir(m_directory.path()).removeRecursively(); }

    std::shared_ptr<tovrik::BoxStore> store = std::make_shared<tovrik::BoxStore>();
    tovrik::LocalSettingsServicePtr service;
    std::shared_ptr<tovrik::LocalSettingsRepositoryImpl> repository;
};

} // namespace testsupport
