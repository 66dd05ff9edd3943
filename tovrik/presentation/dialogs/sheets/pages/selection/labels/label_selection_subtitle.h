#pragma once

#include "tovrik/presentation/dialogs/sheets/models/label_selection_config.h"
#include "tovrik_ui/texts/ui_text.h"

#include <optional>

namespace tovrik {

namespace LabelSelectionSubtitle {

// TEMPORARY plain subtitle until the shared subtitle builders land.
std::optional<tovrik_ui::UiText> contextual(const LabelSelectionConfig &config);

} // namespace LabelSelectionSubtitle

} // namespace tovrik
