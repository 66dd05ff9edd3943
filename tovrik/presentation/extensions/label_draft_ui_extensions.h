#pragma once

#include "tovrik/domain/drafts/label_draft.h"

#include "tovrik_ui/utils/icon_data.h"

#include <QColor>

#include <optional>

namespace tovrik {

// How a label draft looks, and the defaults a new label gets.
namespace LabelUIExtensions {

// The colour a label gets when none was chosen.
inline constexpr QRgb kDefaultLabelColor = 0xFFE49329;
// Without a kind.
inline constexpr int kNoTypeIconCode = 0xE74A;

// The default icon of a label kind: location 0xE2C2, type 0xE5D4, tag 0xE478.
int defaultIconCode(LabelType type);
// The stored text of a colour: "#" and its eight ARGB digits in lower case, alpha first (zero
// padded, so a colour with a transparent alpha keeps eight digits).
QString colorText(const QColor &color);

// The draft's icon in the regular style; without one, the default icon of its kind (0xE74A
// without a kind).
tovrik_ui::IconData icon(const LabelDraft &draft);
// None without a colour; else the text read as ARGB (the grey fallback when it cannot be read).
std::optional<QColor> color(const LabelDraft &draft);
// The draft with an unset icon replaced by its kind's default and an unset colour by "#ffe49329".
LabelDraft prependDefaultValuesOnNull(const LabelDraft &draft);

} // namespace LabelUIExtensions

} // namespace tovrik
