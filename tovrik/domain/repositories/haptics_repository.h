#pragma once

#include "tovrik/domain/feedback/haptic_command.h"

#include <QFuture>

#include <memory>

namespace tovrik {

// Vibrates the device.
class HapticsRepository {
public:
    virtual ~HapticsRepository() = default;
    // Completes once the vibration was handed to the device, or at once on a device without a
    // vibrator; fails with the vibration service's failure.
    virtual QFuture<void> vibrate(const HapticCommand &command) = 0;
    // Whether the device has a vibrator.
    virtual QFuture<bool> isSupported() = 0;
};

using HapticsRepositoryPtr = std::shared_ptr<HapticsRepository>;

} // namespace tovrik
