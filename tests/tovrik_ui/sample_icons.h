#pragma once

#include "tovrik_ui/utils/icon_data.h"

#include <QColor>

// The icons the kit's component tests draw beyond the kit's own (`tovrik_ui::CIcons`), each named
// after the icon font's name of its glyph (its style after the name when not the regular one), and
// the accent they draw with.
namespace sample_icons {

inline constexpr tovrik_ui::IconData armchair{0xE012};
inline constexpr tovrik_ui::IconData eyeBold{0xE220, tovrik_ui::CIconStyle::bold};
inline constexpr tovrik_ui::IconData house{0xE2C2};
inline constexpr tovrik_ui::IconData palette{0xE6C8};
inline constexpr tovrik_ui::IconData pencil{0xE3AE};
inline const QColor green = QColor::fromRgba(0xFF42AF8B);

} // namespace sample_icons
