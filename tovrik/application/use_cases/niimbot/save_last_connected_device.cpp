#include "tovrik/application/use_cases/niimbot/save_last_connected_device.h"

namespace tovrik {

QFuture<void> SaveLastConnectedDevice::call(const std::optional<NiimbotDevice> &device) const
{
    // One read-and-write step, so that a change of another field made meanwhile is kept.
    return m_settings->update([device](const LocalSettings &settings) {
        return settings.copyWith({.lastConnectedNiimbotDevice = device});
    });
}

} // namespace tovrik
