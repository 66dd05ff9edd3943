#pragma once

#include <QList>

#include <optional>

namespace tovrik {

// One vibration: its length, an optional pattern (both in milliseconds) and its strength, where
// -1 means the device's default strength.
struct HapticCommand {
    int duration = 0;
    std::optional<QList<int>> pattern;
    int amplitude = -1;

    friend bool operator==(const HapticCommand &, const HapticCommand &) = default;
};

} // namespace tovrik
