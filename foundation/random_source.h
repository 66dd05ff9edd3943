#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace foundation {

// A source of random bytes. Identifiers and codes draw from one so that tests can substitute a
// reproducible source; the application uses secure().
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // Fills `bytes` with random bytes.
    virtual void fillBytes(std::span<std::uint8_t> bytes) = 0;

    // A number in [0, bound), every value equally likely (rejection sampling over fillBytes).
    // `bound` must be at least 1.
    virtual std::uint32_t uniform(std::uint32_t bound);

    // The process-wide cryptographically secure source (the operating system's generator).
    static RandomSource &secure();
};

} // namespace foundation
