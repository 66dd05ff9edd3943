#pragma once

#include <QtGlobal>

namespace tovrik {

// The two colours of the active colour scheme that the templates use, as 32-bit ARGB values
// (alpha in the top byte). The kit's scheme lives in a higher layer; the caller hands over its
// colours with `from(scheme)`, which reads them at that moment.
struct SeedColorScheme {
    quint32 accentPrimary = 0;
    quint32 accentGray = 0;

    // Any scheme with `accent` and `accentGray` colours (the kit's CustomColorScheme).
    template <typename Scheme>
    static SeedColorScheme from(const Scheme &scheme)
    {
        return {quint32(scheme.accent.rgba()), quint32(scheme.accentGray.rgba())};
    }

    friend bool operator==(const SeedColorScheme &, const SeedColorScheme &) = default;
};

} // namespace tovrik
