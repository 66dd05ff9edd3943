#pragma once

#include <QColor>

namespace tovrik_ui {

class CustomColorScheme;

// Keeping content legible on the surface it sits on. A selected card's fill is a strong colour
// (the scheme's primary in dark), and content drawn in a colour close to it would vanish: such
// content takes one of the scheme's own colours instead (or, for a coloured square, a ring of it).
namespace contrast {

// The least contrast content keeps against its surface.
inline constexpr double minimum = 3.0;

// `top` composited over the opaque `base`.
QColor over(const QColor &top, const QColor &base);
// The contrast ratio of two colours (1 to 21; relative luminance). A translucent `a` counts as
// drawn over `b`.
double ratio(const QColor &a, const QColor &b);
// `content` when it keeps the minimum against `fill`, else the scheme's text, on-primary or
// background colour that stands out most on `fill`.
QColor legibleOn(const CustomColorScheme &scheme, const QColor &fill, const QColor &content);
// The ring a square of colour `square` needs to stand out on `fill` (the colour of legibleOn);
// an invalid colour when the square stands out on its own.
QColor ringOn(const CustomColorScheme &scheme, const QColor &fill, const QColor &square);

} // namespace contrast

} // namespace tovrik_ui
