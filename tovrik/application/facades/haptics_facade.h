#pragma once

#include "tovrik/application/use_cases/feedback/vibrate.h"

#include <memory>

namespace tovrik {

// Vibrations for the screens. The answered future completes when the vibration is done; a
// vibration that fails has been logged by its use case, and the future still completes normally.
class HapticsFacade {
public:
    // 120 ms, no pattern, the device's default strength.
    static HapticCommand successCommand();
    // 300 ms with the pattern 0, 50, 50, 150 ms, the device's default strength.
    static HapticCommand errorCommand();

    explicit HapticsFacade(std::shared_ptr<const Vibrate> vibrate);

    QFuture<void> vibrate(const HapticCommand &command) const;
    QFuture<void> success() const { return vibrate(successCommand()); }
    QFuture<void> error() const { return vibrate(errorCommand()); }

private:
    std::shared_ptr<const Vibrate> m_vibrate;
};

} // namespace tovrik
