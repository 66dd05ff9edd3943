/*
 * Creates the Qt-backed Bluetooth LE central and derives the reconnection targets by mapping each
 * settings record to a printer id.
 */
#include "tovrik/infrastructure/niimbot/niimbot_repository_provider.h"

#include "prentor/qt_ble_central.h"
#include "tovrik/infrastructure/local_storage/local_settings.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository.h"

namespace tovrik {

std::shared_ptr<prentor::BleCentral> createSystemBleCentral(foundation::TimersPtr timers)
{
    return std::make_shared<prentor::QtBleCentral>(std::move(timers));
}

foundation::Stream<std::optional<QString>> lastConnectedDeviceIds(const LocalSettingsRepositoryPtr &settings)
{
    return settings->watch().map([](const LocalSettings &record) -> std::optional<QString> {
        // The missing printer is passed on as nullopt rather than skipped, so a follower can drop
        // its old target.
        if (!record.lastConnectedNiimbotDevice)
            return std::nullopt;
        return record.lastConnectedNiimbotDevice->id;
    });
}

} // namespace tovrik
