/*
 * Holds the printer in use by combining two repository streams with the user's own choices. The
 * connection flag empties the holder, and a reported reconnection refills it from the stored
 * settings. Manual changes go through setDevice and clearDevice, which also update the stored
 * printer that a later reconnection reads.
 */
#include "tovrik/application/services/niimbot/connected_niimbot_device.h"

#include "foundation/logging/logger.h"
#include "foundation/on_settled.h"
#include "tovrik/application/use_cases/niimbot/niimbot_use_case_providers.h"
#include "tovrik/application/use_cases/niimbot/save_last_connected_device.h"
#include "tovrik/domain/repositories/niimbot_repository.h"
#include "tovrik/domain/states/feature_enums.h"
#include "tovrik/infrastructure/local_storage/local_settings.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/niimbot/niimbot_repository_provider.h"

namespace tovrik {

std::optional<NiimbotDevice> ConnectedNiimbotDevice::build(foundation::Ref &ref)
{
    const NiimbotRepositoryPtr repository = ref.watch(niimbotRepositoryProvider);
    const foundation::Subscription flag = repository->connectionStateStream().listen(&m_context, [this](const bool &connected) {
        m_linkUp = connected;
        // Only the held value goes. The stored printer stays, so takeStoredDevice can bring it
        // back after a reconnection.
        if (!connected && state())
            setState(std::nullopt);
    });
    // Both streams give their latest value first: a holder made after a reconnection (or after
    // the link dropped again) starts from where the repository stands.
    const foundation::Subscription reconnection =
        repository->autoReconnectStateStream().listen(&m_context, [this](const AutoReconnectStatus &status) {
            // The status alone is not enough: it may be the latest value of a link that has
            // dropped since, so the flag must have been heard as true too.
            if (status == AutoReconnectStatus::connected && m_linkUp)
                takeStoredDevice();
        });
    ref.onDispose([flag, reconnection] {
        flag.cancel();
        reconnection.cancel();
    });
    return std::nullopt;
}

void ConnectedNiimbotDevice::setDevice(const NiimbotDevice &device)
{
    // The state changes before the save starts, so watchers see the printer at once and keep it
    // even if storing fails.
    setState(device);
    save(device);
}

void ConnectedNiimbotDevice::clearDevice()
{
    setState(std::nullopt);
    save(std::nullopt);
}

void ConnectedNiimbotDevice::save(const std::optional<NiimbotDevice> &device)
{
    // Read now and captured by value, so the failure handler needs nothing from this holder.
    const foundation::LoggerPtr logger = ref().read(loggerProvider);
    foundation::onFailed(ref().read(saveLastConnectedDeviceProvider)->call(device), &m_context, [logger] {
        logger->warning(QStringLiteral("Failed to save the last connected printer"), std::current_exception());
    });
}

void ConnectedNiimbotDevice::takeStoredDevice()
{
    // The reconnection connects to the stored printer; holding it again is not a new choice of
    // the user's, so nothing is stored.
    foundation::onSettled(ref().read(localSettingsRepositoryProvider)->get(), &m_context, [this](const LocalSettings &settings) {
        // The flag is checked again because the link can drop while the settings are being read;
        // without this a lost printer would be held as connected.
        if (settings.lastConnectedNiimbotDevice && m_linkUp)
            setState(settings.lastConnectedNiimbotDevice);
    });
}

} // namespace tovrik
