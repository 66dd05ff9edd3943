#pragma once

#include "tovrik_ui/texts/ui_text.h"
#include "tovrik_ui/utils/icon_data.h"

#include <optional>

namespace tovrik {

// One row of a date preset list: its text, the preset it stands for, its glyph, whether it is
// the custom row (which opens the custom inputs instead of confirming) and an optional title
// shown above it.
template <typename T>
struct DatePresetItem {
    tovrik_ui::UiText label;
    T value;
    tovrik_ui::IconData icon;
    bool isCustom = false;
    std::optional<tovrik_ui::UiText> sectionTitle{};
};

} // namespace tovrik
