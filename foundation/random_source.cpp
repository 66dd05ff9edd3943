/*
 * Draws unbiased bounded numbers from raw bytes and provides the shared secure source.
 */
#include "foundation/random_source.h"

#include "foundation/checks.h"
#include "foundation/secure_random_source.h"

#include <QtGlobal>

#include <array>
#include <limits>

namespace foundation {

std::uint32_t RandomSource::uniform(std::uint32_t bound)
{
    ORDOVA_ASSERT(bound >= 1, "RandomSource::uniform needs a bound of at least 1");
    if (bound <= 1)
        return 0;
    // Draws at or above the largest multiple of `bound` would favour small results; draw again.
    const std::uint64_t range = std::uint64_t(std::numeric_limits<std::uint32_t>::max()) + 1;
    // For a bound of 10 the limit is 4294967290, so the top six draws are repeated. A power of two
    // gives 2^32, which needs 64 bits.
    const std::uint64_t limit = range - range % bound;
    for (;;) {
        std::array<std::uint8_t, 4> bytes{};
        fillBytes(bytes);
        const std::uint32_t draw = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16
            | std::uint32_t(bytes[3]) << 24;
        if (draw < limit)
            return draw % bound;
    }
}

RandomSource &RandomSource::secure()
{
    // Built on first use; initialization of a local static is thread-safe.
    static SecureRandomSource source;
    return source;
}

} // namespace foundation
