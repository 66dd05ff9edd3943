#pragma once

#include "tovrik/core/timing_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik/infrastructure/niimbot/niimbot_repository_impl.h"
#include "tovrik/infrastructure/platform/platform_providers.h"

#include "foundation/providers/providers.h"

namespace tovrik {

// The device's own Bluetooth LE central (over Qt Bluetooth).
std::shared_ptr<prentor::BleCentral> createSystemBleCentral(foundation::TimersPtr timers);

// The target printers of the automatic reconnection: the id of the stored last connected printer
// in every settings record (repeats included), none without one.
foundation::Stream<std::optional<QString>> lastConnectedDeviceIds(const LocalSettingsRepositoryPtr &settings);

// The Bluetooth LE central of the device; tests put a fake here.
inline const foundation::Provider<std::shared_ptr<prentor::BleCentral>> bleCentralProvider(
    "bleCentralProvider", [](foundation::Ref &ref) { return createSystemBleCentral(ref.watch(timersProvider)); },
    {.keepAlive = true, .dependencies = {timersProvider}});

// The one label-printer repository, kept for the life of the container once created. Its
// automatic reconnection follows the last printer connected by hand, as the settings store it.
inline const foundation::Provider<NiimbotRepositoryPtr> niimbotRepositoryProvider(
    "niimbotRepositoryProvider",
    [](foundation::Ref &ref) -> NiimbotRepositoryPtr {
        const LocalSettingsRepositoryPtr settings = ref.watch(localSettingsRepositoryProvider);
        auto repository = std::make_shared<NiimbotRepositoryImpl>(ref.watch(loggerProvider), ref.watch(bleCentralProvider),
                                                                  ref.watch(permissionsProvider), ref.watch(timersProvider));
        repository->setupAutoReconnectFromStream(lastConnectedDeviceIds(settings));
        ref.onDispose([repository] { repository->dispose(); });
        return repository;
    },
    {.keepAlive = true,
     .dependencies = {loggerProvider, localSettingsRepositoryProvider, bleCentralProvider, permissionsProvider, timersProvider}});

} // namespace tovrik
