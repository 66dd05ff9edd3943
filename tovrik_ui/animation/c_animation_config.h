#pragma once

#include "tovrik_ui/animation/spring_simulation.h"

namespace tovrik_ui {

// The kit's shared motion timings.
struct CAnimationConfig {
    // Entry delay of the element at `index` of a list: 80 ms per position, at most 300 ms.
    static int calculateStaggerDelay(int index)
    {
        const long long delay = static_cast<long long>(index) * 80;
        return delay > 300 ? 300 : static_cast<int>(delay < 0 ? 0 : delay);
    }
    // A quick spring with a slight overshoot.
    static SpringMotion snappyMotion() { return {500, 0.15}; }
    // The same without overshoot.
    static SpringMotion smoothMotion() { return {500, 0.0}; }
};

} // namespace tovrik_ui
