#pragma once

#include <QFuture>
#include <QList>

#include <memory>

namespace tovrik {

// What the device's vibration service is asked to do.
struct VibrationRequest {
    int duration = 0;           // milliseconds
    QList<int> pattern;         // milliseconds; empty for a plain vibration
    QList<int> intensities;     // empty for the device's own
    int repeat = -1;            // -1: no repetition
    int amplitude = -1;         // -1: the device's default strength
    double sharpness = 0.5;

    friend bool operator==(const VibrationRequest &, const VibrationRequest &) = default;
};

// The platform's vibration service.
class VibrationService {
public:
    virtual ~VibrationService() = default;
    virtual QFuture<bool> hasVibrator() = 0;
    virtual QFuture<void> vibrate(const VibrationRequest &request) = 0;
};

using VibrationServicePtr = std::shared_ptr<VibrationService>;

} // namespace tovrik
