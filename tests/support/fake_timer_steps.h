#pragma once

#include "foundation/fake_timers.h"
#include "support/event_loop.h"

#include <algorithm>
#include <chrono>

namespace testsupport {

// Moves fake timers on by `duration` in steps of `step`, letting queued deliveries and
// continuations run between the steps (and after the last).
inline void advanceInSteps(foundation::FakeTimers &timers, std::chrono::milliseconds duration,
                           std::chrono::milliseconds step = std::chrono::milliseconds(250))
{
    for (auto done = std::chrono::milliseconds(0); done < duration; done += step) {
        drainEvents();
        timers.advance(std::min(step, duration - done));
    }
    drainEvents();
}

} // namespace testsupport
