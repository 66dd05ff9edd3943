#include "tovrik_ui/theme/custom_color_scheme.h"

namespace tovrik_ui {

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
    return accentGray;
}

QList<QColor> CustomColorScheme::accentColors() const
{
    return {orange, coral, purple, violet, green, lime, yellow, red, accent, accentGray};
}

} // namespace tovrik_ui
