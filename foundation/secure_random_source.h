#pragma once

#include "foundation/random_source.h"

namespace foundation {

// The operating system's cryptographically secure generator (getrandom, else /dev/urandom).
// Stateless and safe to use from any thread. The process stops when neither can be read: it must
// never fall back to a predictable source.
class SecureRandomSource final : public RandomSource {
public:
    void fillBytes(std::span<std::uint8_t> bytes) override;
};

} // namespace foundation
