#pragma once

#include "foundation/random_source.h"

#include <random>

namespace foundation {

// A reproducible, NOT secure source for tests: the same seed gives the same bytes.
class SeededRandomSource final : public RandomSource {
public:
    explicit SeededRandomSource(std::uint64_t seed) : m_engine(seed) {}

    void fillBytes(std::span<std::uint8_t> bytes) override
    {
        for (std::uint8_t &byte : bytes)
            byte = static_cast<std::uint8_t>(m_engine() >> 56);
    }

private:
    std::mt19937_64 m_engine;
};

} // namespace foundation
