#pragma once

#include "tovrik/infrastructure/local_storage/box_save_failure.h"
#include "tovrik/infrastructure/local_storage/local_settings.h"

#include "foundation/stream.h"

#include <QFuture>
#include <QString>

#include <memory>
#include <optional>

namespace foundation {
class Logger;
} // namespace foundation

namespace tovrik {

class BoxStore;
class LocalSettingsService;

// The settings store of start-up: the box store opened in `folder` with the settings' type
// adapters registered, the settings service over it, and the service's initialisation (started
// here). Throws what opening the store throws.
struct OpenedLocalSettings {
    std::shared_ptr<BoxStore> boxStore;
    std::shared_ptr<LocalSettingsService> service;
    QFuture<void> initialized;
};

OpenedLocalSettings openLocalSettings(const QString &folder, std::shared_ptr<foundation::Logger> logger);

// The settings box's file in `folder`.
QString localSettingsFile(const QString &folder);

// Where the settings file `service` could not read was kept aside, once after a start that reset
// them (an empty text when the file held nothing); nothing when there is nothing (more) to tell.
std::optional<QString> takeSettingsResetNotice(const std::shared_ptr<LocalSettingsService> &service);

// The settings writes the file system refused, once until a write succeeds again.
foundation::Stream<BoxSaveFailure> watchSettingsSaveFailures(const std::shared_ptr<LocalSettingsService> &service);

// The record `service` holds now (its getSettings()).
LocalSettings currentLocalSettings(const std::shared_ptr<LocalSettingsService> &service);

// The stored settings record, read through a settings repository over `service`.
QFuture<LocalSettings> readLocalSettings(const std::shared_ptr<LocalSettingsService> &service, std::shared_ptr<foundation::Logger> logger);

} // namespace tovrik
