/*
 * Builds the settings store in a fixed order and offers free functions over the resulting service.
 * openLocalSettings() starts the service's initialisation without waiting for it, so the caller
 * has to follow the returned future. The other functions that take a service pass straight through
 * to it, and only the reset notice accepts a null one.
 */
#include "tovrik/infrastructure/local_storage/local_settings_opening.h"

#include "tovrik/infrastructure/local_storage/adapters/box_adapter_registrar.h"
#include "tovrik/infrastructure/local_storage/box_store.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository_impl.h"
#include "tovrik/infrastructure/local_storage/local_settings_service.h"

#include "foundation/logging/logger.h"

#include <QDir>

namespace tovrik {

OpenedLocalSettings openLocalSettings(const QString &folder, std::shared_ptr<foundation::Logger> logger)
{
    OpenedLocalSettings opened;
    opened.boxStore = std::make_shared<BoxStore>();
    opened.boxStore->init(folder);
    // The adapters are in place before the service starts its init().
    BoxAdapterRegistrar::registerAdapters(*opened.boxStore);
    opened.service = std::make_shared<LocalSettingsService>(opened.boxStore, std::move(logger));
    opened.initialized = opened.service->init();
    return opened;
}

QString localSettingsFile(const QString &folder)
{
    return QDir(folder).filePath(LocalSettingsService::kBoxName + QStringLiteral(".box"));
}

std::optional<QString> takeSettingsResetNotice(const std::shared_ptr<LocalSettingsService> &service)
{
    // Taking the notice uses it up, so the path is asked for only after a true answer.
    if (!service || !service->takeResetNotice())
        return std::nullopt;
    return service->keptAside();
}

foundation::Stream<BoxSaveFailure> watchSettingsSaveFailures(const std::shared_ptr<LocalSettingsService> &service)
{
    return service->watchSaveFailures();
}

LocalSettings currentLocalSettings(const std::shared_ptr<LocalSettingsService> &service)
{
    return service->getSettings();
}

QFuture<LocalSettings> readLocalSettings(const std::shared_ptr<LocalSettingsService> &service, std::shared_ptr<foundation::Logger> logger)
{
    // The repository is temporary; get() returns a finished future that no longer needs it.
    return std::make_shared<LocalSettingsRepositoryImpl>(service, std::move(logger))->get();
}

} // namespace tovrik
