#pragma once

#include "tovrik_ui/utils/icon_data.h"

namespace tovrik {

// The glyphs of the onboarding (code points of the icon font, regular style).
struct OnboardingIcons {
    static constexpr tovrik_ui::IconData next{0xE06C}; // "arrow-right"
};

} // namespace tovrik
