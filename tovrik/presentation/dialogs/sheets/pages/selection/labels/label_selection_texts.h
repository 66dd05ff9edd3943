#pragma once

#include "tovrik/presentation/dialogs/sheets/models/label_selection_config.h"
#include "tovrik_ui/texts/ui_text.h"

#include <optional>

namespace tovrik {

// The header texts of a labels selection, by label kind and context.
namespace LabelSelectionTexts {

// `title` when given; without any item context the choose text (plural when several may be
// chosen); otherwise the add text when the labels are added, else the edit text.
tovrik_ui::UiText title(const LabelSelectionConfig &config);
// The words before the item's name in the subtitle ("Add location for", "Choose new location for").
tovrik_ui::UiText subtitlePrefix(const LabelSelectionConfig &config);
tovrik_ui::UiText emptyText(LabelType type);
tovrik_ui::UiText searchHint(LabelType type);
// The top bar's height: 72 without item names, 112 with four or more names, else 96.
int navBarHeight(const LabelSelectionConfig &config);

} // namespace LabelSelectionTexts

} // namespace tovrik
