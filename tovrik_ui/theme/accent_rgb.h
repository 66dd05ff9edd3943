#pragma once

#include <QRgb>

// The values of the accent colours, the same in both schemes. `CustomColorScheme` holds them as
// colours by role, and widgets read them from the scheme they are shown in; only data made where
// no scheme reaches (sample entries of a provider) names them from here.
namespace tovrik_ui::accentRgb {

inline constexpr QRgb primary = 0xFF5155D1;
inline constexpr QRgb primaryLight = 0xFF8E92FE;
inline constexpr QRgb orange = 0xFFE49329;
inline constexpr QRgb purple = 0xFFEA4691;
inline constexpr QRgb violet = 0xFFBC3FF8;
inline constexpr QRgb green = 0xFF42AF8B;
inline constexpr QRgb yellow = 0xFFF9DA47;
inline constexpr QRgb red = 0xFFCD4266;

} // namespace tovrik_ui::accentRgb
