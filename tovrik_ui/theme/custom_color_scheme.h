#pragma once

#include "tovrik_ui/theme/accent_rgb.h"
#include "tovrik_ui/theme/c_accent_color.h"
#include "tovrik_ui/theme/text_styles.h"

#include <QColor>
#include <QList>

namespace tovrik_ui {

enum class Brightness { light, dark };

// The colours that differ between the light and the dark scheme.
struct SchemeColors {
    QColor background, sheetBackground, surfaceCard, surfaceInput, surfaceElevated, surfaceElevated2,
        surfaceSubtle, textPrimary, textSecondary, textTertiary, textDisabled, accent, accentGray,
        skeletonBase, skeletonHighlight, divider, border, borderSelected, overlay, shadow;
};

// One of the kit's two colour schemes. There are exactly two instances (lightColorScheme() and
// darkColorScheme()), shared for the life of the process and compared by identity; a scheme is
// never copied.
class CustomColorScheme {
public:
    CustomColorScheme(Brightness brightness, const SchemeColors &c);
    CustomColorScheme(const CustomColorScheme &) = delete;
    CustomColorScheme &operator=(const CustomColorScheme &) = delete;

    const ColoredTextStyles textStyles;
    const Brightness brightness;
    const QColor background, sheetBackground, surfaceCard, surfaceInput, surfaceElevated, surfaceElevated2,
        surfaceSubtle, textPrimary, textSecondary, textTertiary, textDisabled;
    const QColor primary{QColor::fromRgba(accentRgb::primary)}, primaryLight{QColor::fromRgba(accentRgb::primaryLight)},
        primaryDark{QColor::fromRgba(0xFF3C40AF)}, onPrimary{QColor::fromRgba(0xFFFFFFFF)};
    const QColor orange{QColor::fromRgba(accentRgb::orange)}, coral{QColor::fromRgba(0xFFE6905E)},
        purple{QColor::fromRgba(accentRgb::purple)}, violet{QColor::fromRgba(accentRgb::violet)},
        green{QColor::fromRgba(accentRgb::green)}, lime{QColor::fromRgba(0xFF30D560)},
        yellow{QColor::fromRgba(accentRgb::yellow)}, red{QColor::fromRgba(accentRgb::red)};
    const QColor accent, accentGray, skeletonBase, skeletonHighlight;
    const QColor error{QColor::fromRgba(accentRgb::red)}, warning{QColor::fromRgba(accentRgb::orange)},
        success{QColor::fromRgba(accentRgb::green)}, info{QColor::fromRgba(accentRgb::primary)};
    const QColor divider, border, borderSelected, overlay, shadow;

    bool isDark() const { return brightness == Brightness::dark; }

    // A colour with its alpha set to 0.1, 0.2 or 0.3 and its channels unchanged.
    static QColor tint10(const QColor &c) { return withAlpha(c, 0x1A); }
    static QColor tint20(const QColor &c) { return withAlpha(c, 0x33); }
    static QColor tint30(const QColor &c) { return withAlpha(c, 0x4D); }
    static QColor withAlpha(const QColor &c, int alpha);

    QColor primaryTint10() const { return tint10(primary); }
    QColor primaryTint20() const { return tint20(primary); }
    QColor primaryTint30() const { return tint30(primary); }
    QColor primaryLightTint10() const { return tint10(primaryLight); }
    QColor primaryLightTint20() const { return tint20(primaryLight); }
    QColor primaryLightTint30() const { return tint30(primaryLight); }
    QColor primaryDarkTint10() const { return tint10(primaryDark); }
    QColor primaryDarkTint20() const { return tint20(primaryDark); }
    QColor primaryDarkTint30() const { return tint30(primaryDark); }
    QColor purpleTint10() const { return tint10(purple); }
    QColor purpleTint20() const { return tint20(purple); }
    QColor purpleTint30() const { return tint30(purple); }
    QColor redTint10() const { return tint10(red); }
    QColor redTint20() const { return tint20(red); }
    QColor redTint30() const { return tint30(red); }
    QColor greenTint10() const { return tint10(green); }
    QColor greenTint20() const { return tint20(green); }
    QColor greenTint30() const { return tint30(green); }
    QColor yellowTint10() const { return tint10(yellow); }
    QColor yellowTint20() const { return tint20(yellow); }
    QColor yellowTint30() const { return tint30(yellow); }
    QColor orangeTint10() const { return tint10(orange); }
    QColor orangeTint20() const { return tint20(orange); }
    QColor orangeTint30() const { return tint30(orange); }
    QColor accentGrayTint10() const { return tint10(accentGray); }
    QColor accentGrayTint20() const { return tint20(accentGray); }
    QColor accentGrayTint30() const { return tint30(accentGray); }

    // The base colour of an accent and its tints.
    QColor accentColor(CAccentColor a) const;
    QColor accentTint10For(CAccentColor a) const { return tint10(accentColor(a)); }
    QColor accentTint20For(CAccentColor a) const { return tint20(accentColor(a)); }
    QColor accentTint30For(CAccentColor a) const { return tint30(accentColor(a)); }

    // The label colour palette: ten colours, a new list on each call.
    QList<QColor> accentColors() const;
};

// The two schemes, each created on first use and shared afterwards.
const CustomColorScheme &lightColorScheme();
const CustomColorScheme &darkColorScheme();

} // namespace tovrik_ui
