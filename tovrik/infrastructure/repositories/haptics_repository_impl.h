#pragma once

#include "foundation/logging/logger.h"
#include "tovrik/domain/repositories/haptics_repository.h"
#include "tovrik/infrastructure/platform/vibration_service.h"

namespace tovrik {

// Vibrates through the platform's vibration service, after asking whether the device has a
// vibrator (without one it skips silently), logging every step.
class HapticsRepositoryImpl final : public HapticsRepository {
public:
    HapticsRepositoryImpl(VibrationServicePtr service, foundation::LoggerPtr logger);

    QFuture<void> vibrate(const HapticCommand &command) override;
    QFuture<bool> isSupported() override;

private:
    VibrationServicePtr m_service;
    foundation::LoggerPtr m_logger;
};

} // namespace tovrik
