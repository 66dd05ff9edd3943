#pragma once

#include "tovrik/infrastructure/platform/platform_channel.h"
#include "tovrik/infrastructure/platform/vibration_service.h"

namespace tovrik {

// The vibration service behind the channel "ordova/vibration". Where no plug-in serves it (the
// desktop), the device has no vibrator and vibrating does nothing.
class ChannelVibrationService final : public VibrationService {
public:
    explicit ChannelVibrationService(engine::AppMessenger &messenger);

    QFuture<bool> hasVibrator() override;
    QFuture<void> vibrate(const VibrationRequest &request) override;

private:
    PlatformChannel m_channel;
};

} // namespace tovrik
