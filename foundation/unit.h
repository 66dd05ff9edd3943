#pragma once

namespace foundation {

// The value of an operation that succeeds with nothing to say ("void" results of tasks and eithers).
struct Unit {
    friend constexpr bool operator==(Unit, Unit) { return true; }
};

inline constexpr Unit unit{};

} // namespace foundation
