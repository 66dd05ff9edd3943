#pragma once

#include "foundation/providers/provider.h"
#include "foundation/stream.h"

#include <QString>

#include <memory>
#include <optional>

namespace foundation {
class Timers;
} // namespace foundation

namespace prentor {
class BleCentral;
} // namespace prentor

namespace tovrik {

class LocalSettingsRepository;
class NiimbotRepository;

// The device's own Bluetooth LE central (over Qt Bluetooth).
std::shared_ptr<prentor::BleCentral> createSystemBleCentral(std::shared_ptr<foundation::Timers> timers);

// The target printers of the automatic reconnection: the id of the stored last connected printer
// in every settings record (repeats included), none without one.
foundation::Stream<std::optional<QString>> lastConnectedDeviceIds(const std::shared_ptr<LocalSettingsRepository> &settings);

// The Bluetooth LE central of the device; tests put a fake here.
extern const foundation::Provider<std::shared_ptr<prentor::BleCentral>> bleCentralProvider;

// The one label-printer repository, kept for the life of the container once created. Its
// automatic reconnection follows the last printer connected by hand, as the settings store it.
extern const foundation::Provider<std::shared_ptr<NiimbotRepository>> niimbotRepositoryProvider;

} // namespace tovrik
