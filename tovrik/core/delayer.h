#pragma once

#include "foundation/providers/provider.h"

#include <QFuture>

#include <chrono>
#include <memory>

namespace foundation {
class Clock;
} // namespace foundation

namespace tovrik {

// The waits of the application's timed sequences (polling, time limits) with the clock their
// stopwatches read, so that tests run them on a fake clock without real sleeps.
class Delayer {
public:
    virtual ~Delayer() = default;
    // Completes once `duration` has passed, on the user-interface thread.
    virtual QFuture<void> delay(std::chrono::milliseconds duration) = 0;
    virtual const foundation::Clock &clock() const = 0;

    // Real waits (a timer of the application's event loop) on the system clock.
    static std::shared_ptr<Delayer> system();
};

using DelayerPtr = std::shared_ptr<Delayer>;

extern const foundation::Provider<DelayerPtr> delayerProvider;

} // namespace tovrik
