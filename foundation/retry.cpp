/*
 * Computes one randomized back-off wait.
 */
#include "foundation/retry.h"

#include <algorithm>
#include <cmath>

namespace foundation {

std::chrono::milliseconds RetryOptions::delayAfter(int attempt, RandomSource &random) const
{
    constexpr std::uint32_t kSteps = 1u << 30;
    const double unit = double(random.uniform(kSteps)) / double(kSteps); // [0, 1)
    const double spread = 1.0 + randomizationFactor * (unit * 2.0 - 1.0);
    const double exponent = std::min(attempt, 31);
    const double wait = double(delayFactor.count()) * std::pow(2.0, exponent) * spread;
    // By default, attempt 1 gives 400 ms, spread to between 300 and 500. The cap is applied last,
    // so the spread cannot exceed maxDelay.
    return std::chrono::milliseconds(std::llround(std::min(wait, double(maxDelay.count()))));
}

} // namespace foundation
