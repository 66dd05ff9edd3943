#pragma once

#include "tovrik/domain/entities/label.h"

#include "tovrik_ui/utils/icon_data.h"

#include <QColor>

#include <optional>

namespace tovrik {

// How a label looks: its colour and its icon.
namespace LabelUIExtensions {

// The grey a colour text that cannot be read falls back to.
inline constexpr QRgb kFallbackColor = 0xFF9E9E9E;

// A stored colour text as a colour: every "#" removed, the rest read as a hexadecimal ARGB value
// (alpha in the highest byte: six digits give a transparent colour). Anything else (empty, a
// non-hexadecimal character, a value above 32 bits, a sign) gives the grey fallback.
QColor parseColor(const QString &text);
// The same without the fallback: none where the text cannot be read.
std::optional<QColor> tryParseColor(const QString &text);

// The label's iconBackgroundColor as a colour.
inline QColor color(const Label &label)
{
    return parseColor(label.iconBackgroundColor);
}

// The glyph of the label's iconCode in the regular style.
inline tovrik_ui::IconData icon(const Label &label)
{
    return {char32_t(label.iconCode), tovrik_ui::CIconStyle::regular};
}

} // namespace LabelUIExtensions

} // namespace tovrik
