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
extern const foundation::Provider<std::shared_ptr<prentor::BleCentral>> bleCentralProvider;

// The one label-printer repository, kept for the life of the container once created. Its
// automatic reconnection follows the last printer connected by hand, as the settings store it.
extern const foundation::Provider<NiimbotRepositoryPtr> niimbotRepositoryProvider;

} // namespace tovrik
