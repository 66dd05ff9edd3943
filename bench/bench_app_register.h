#pragma once

// A register as the program's start-up opens it (database and settings box in a temporary
// folder), for benchmarks that build screens over it.

#include "tovrik/infrastructure/database/powersync/power_sync_providers.h"
#include "tovrik/infrastructure/local_storage/adapters/box_adapter_registrar.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_service.h"
#include "tovrik/infrastructure/logging/logging_providers.h"

#include "bench_register.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <iostream>

namespace bench {

// Turns the event loop until `done` holds; false (and a line on stderr) after the timeout.
inline bool processEventsUntil(const std::function<bool()> &done, int timeoutMs = 120'000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) {
            std::cerr << "timed out" << std::endl;
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

struct AppRegister {
    QTemporaryDir directory;
    foundation::LoggerPtr logger = quietLogger();
    tovrik::PowerSyncDatabasePtr database;
    std::shared_ptr<tovrik::BoxStore> store = std::make_shared<tovrik::BoxStore>();
    std::shared_ptr<tovrik::LocalSettingsService> settings;

    // `fill` writes the register's rows into the freshly opened database; with `copyOf`, the
    // database starts as a copy of that file (a register made beforehand).
    AppRegister(const QString &fileName, const std::function<void(const tovrik::PowerSyncDatabasePtr &)> &fill,
                const QString &copyOf = {})
    {
        if (!copyOf.isEmpty() && !QFile::copy(copyOf, directory.filePath(fileName)))
            std::cerr << "could not copy " << copyOf.toStdString() << std::endl;
        database = openRegisterDatabase(directory.filePath(fileName), logger);
        if (fill)
            fill(database);
        store->init(directory.filePath(QStringLiteral("box")));
        tovrik::BoxAdapterRegistrar::registerAdapters(*store);
        settings = std::make_shared<tovrik::LocalSettingsService>(store, logger);
        settings->init().waitForFinished();
    }

    std::vector<foundation::ProviderOverride> overrides() const
    {
        return {tovrik::loggerProvider.overrideWithValue(logger), tovrik::powerSyncInstanceProvider.overrideWithValue(database),
                tovrik::localSettingsServiceProvider.overrideWithValue(settings),
                tovrik::localSettingsInitProvider.overrideWithValue(tovrik::LocalSettings{})};
    }
};

} // namespace bench
