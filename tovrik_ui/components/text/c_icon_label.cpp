/*
 * Configures an IconTextRow as a one-line label, filling in defaults for the colour and text style
 * the caller left out.
 */
#include "tovrik_ui/components/text/c_icon_label.h"

namespace tovrik_ui {

namespace {
IconTextRowStyle labelStyle(std::optional<QColor> color, TextStyleBuilder text)
{
    IconTextRowStyle style;
    style.iconSize = 20;
    style.gap = 8;
    // The fallback is read from the scheme passed in, so a label without its own colour follows
    // the active scheme.
    style.iconColor = [color](const CustomColorScheme &s) { return color.value_or(s.textSecondary); };
    style.text = text ? std::move(text) : [](const CustomColorScheme &s) { return s.textStyles.bold16Secondary(); };
    style.wrap = false;
    return style;
}
} // namespace

CIconLabel::CIconLabel(IconData icon, const UiText &text, std::optional<QColor> color, TextStyleBuilder style, QWidget *parent)
    : IconTextRow(icon, text, labelStyle(color, std::move(style)), parent)
{
}

} // namespace tovrik_ui
