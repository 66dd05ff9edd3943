/*
 * Builds a colour scheme from its set of colours, maps accent names to them, and measures contrast
 * so that content stays readable on a fill. The contrast functions build on each other: ratio()
 * flattens a translucent colour with over() and compares luminances, legibleOn() picks a
 * replacement by ratio, and ringOn() asks legibleOn() only when a square is too faint.
 */
#include "tovrik_ui/theme/custom_color_scheme.h"

#include "tovrik_ui/theme/contrast.h"

#include <cmath>

namespace tovrik_ui {

// textStyles reads its colours from `c`, not from the members of the same name, so it does not
// depend on their being initialised first.
CustomColorScheme::CustomColorScheme(Brightness b, const SchemeColors &c)
    : textStyles(c.textPrimary, c.textSecondary, c.textTertiary, c.textDisabled), brightness(b),
      background(c.background), sheetBackground(c.sheetBackground), surfaceCard(c.surfaceCard),
      surfaceInput(c.surfaceInput), surfaceElevated(c.surfaceElevated), surfaceElevated2(c.surfaceElevated2),
      surfaceSubtle(c.surfaceSubtle), textPrimary(c.textPrimary), textSecondary(c.textSecondary),
      textTertiary(c.textTertiary), textDisabled(c.textDisabled), accent(c.accent), accentGray(c.accentGray),
      skeletonBase(c.skeletonBase), skeletonHighlight(c.skeletonHighlight), divider(c.divider), border(c.border),
      borderSelected(c.borderSelected), overlay(c.overlay), shadow(c.shadow)
{
}

// Replaces the alpha (0 to 255) instead of scaling it: a half-transparent colour given 255 becomes
// opaque.
QColor CustomColorScheme::withAlpha(const QColor &c, int alpha)
{
    QColor out = c;
    out.setAlpha(alpha);
    return out;
}

QColor CustomColorScheme::accentColor(CAccentColor a) const
{
    switch (a) {
    case CAccentColor::green: return green;
    case CAccentColor::orange: return orange;
    case CAccentColor::red: return red;
    case CAccentColor::yellow: return yellow;
    case CAccentColor::primary: return primary;
    case CAccentColor::purple: return purple;
    case CAccentColor::primaryLight: return primaryLight;
    case CAccentColor::primaryDark: return primaryDark;
    case CAccentColor::gray: return accentGray;
    }
    // Reached only by a value outside the enum.
    return accentGray;
}

QList<QColor> CustomColorScheme::accentColors() const
{
    // Leaves out the primary shades; coral, violet and lime have no CAccentColor of their own.
    return {orange, coral, purple, violet, green, lime, yellow, red, accent, accentGray};
}

} // namespace tovrik_ui

namespace tovrik_ui::contrast {

namespace {
// Undoes the sRGB gamma for a channel from 0 to 1: 0.5 gives about 0.214.
double channelLuminance(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white 1; alpha is ignored.
double luminance(const QColor &c)
{
    return 0.2126 * channelLuminance(c.redF()) + 0.7152 * channelLuminance(c.greenF()) + 0.0722 * channelLuminance(c.blueF());
}
} // namespace

QColor over(const QColor &top, const QColor &base)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + base.redF() * (1 - a)), float(top.greenF() * a + base.greenF() * (1 - a)),
                            float(top.blueF() * a + base.blueF() * (1 - a)));
}

// Only `a` is composited, so the order matters for translucent colours. The 0.05 keeps the divisor
// above zero: white on black is 1.05 / 0.05 = 21.
double ratio(const QColor &a, const QColor &b)
{
    const double la = luminance(over(a, b)), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor legibleOn(const CustomColorScheme &scheme, const QColor &fill, const QColor &content)
{
    if (ratio(content, fill) >= minimum)
        return content;
    // On a tie the earlier candidate stays. The winner is just the best of the three and may
    // itself fall short of the minimum.
    QColor best = scheme.textPrimary;
    for (const QColor &candidate : {scheme.onPrimary, scheme.background})
        if (ratio(candidate, fill) > ratio(best, fill))
            best = candidate;
    return best;
}

QColor ringOn(const CustomColorScheme &scheme, const QColor &fill, const QColor &square)
{
    return ratio(square, fill) >= minimum ? QColor() : legibleOn(scheme, fill, square);
}

} // namespace tovrik_ui::contrast
