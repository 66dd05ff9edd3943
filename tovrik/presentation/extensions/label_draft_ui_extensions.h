#pragma once

#include "tovrik/domain/drafts/label_draft.h"
#include "tovrik/presentation/icons/screen_icons.h"

#include "tovrik_ui/utils/icon_data.h"

#include <QColor>

#include <optional>

namespace tovrik_ui {
class CustomColorScheme;
} // namespace tovrik_ui

namespace tovrik {

// How a label draft looks, and the defaults a new label gets.
namespace LabelUIExtensions {

// The colour a label gets when none was chosen: the scheme's orange (alike in both schemes, so the
// stored colour does not depend on the theme shown).
QColor defaultLabelColor(const tovrik_ui::CustomColorScheme &scheme);
// Without a kind.
inline constexpr int kNoTypeIconCode = int(screen_icons::dog.codePoint);

// The default icon of a label kind (a house for a location, a wrench for a type, a tag for a tag).
int defaultIconCode(LabelType type);
// The stored text of a colour: "#" and its eight ARGB digits in lower case, alpha first (zero
// padded, so a colour with a transparent alpha keeps eight digits).
QString colorText(const QColor &color);

// The draft's icon in the regular style; without one, the default icon of its kind (`noKind`
// without a kind).
tovrik_ui::IconData icon(const LabelDraft &draft);
// None without a colour; else the text read as ARGB (the grey fallback when it cannot be read).
std::optional<QColor> color(const LabelDraft &draft);
// The draft with an unset icon replaced by its kind's default and an unset colour by the default
// label colour ("#ffe49329").
LabelDraft prependDefaultValuesOnNull(const LabelDraft &draft, const tovrik_ui::CustomColorScheme &scheme);

} // namespace LabelUIExtensions

} // namespace tovrik
