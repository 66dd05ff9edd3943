#pragma once

#include "tovrik/domain/states/niimbot_device.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository.h"

#include <QFuture>

#include <optional>

namespace tovrik {

// Stores the last printer connected by hand (none: forgets it), every other setting unchanged.
// The automatic reconnection follows the stored value.
class SaveLastConnectedDevice {
public:
    explicit SaveLastConnectedDevice(LocalSettingsRepositoryPtr settings) : m_settings(std::move(settings)) {}

    QFuture<void> call(const std::optional<NiimbotDevice> &device) const;

private:
    LocalSettingsRepositoryPtr m_settings;
};

} // namespace tovrik
