/*
 * Supplies the hint look to the icon and text row; colour and text style are functions that take
 * the scheme when the row calls them.
 */
#include "tovrik_ui/components/inputs/c_info_text.h"

namespace tovrik_ui {

namespace {
IconTextRowStyle infoStyle()
{
    IconTextRowStyle style;
    style.iconSize = 24;
    style.iconColor = [](const CustomColorScheme &s) { return s.textTertiary; };
    style.text = [](const CustomColorScheme &s) { return s.textStyles.regular14Tertiary(); };
    return style;
}
} // namespace

CInfoText::CInfoText(IconData icon, const UiText &text, QWidget *parent) : IconTextRow(icon, text, infoStyle(), parent) {}

} // namespace tovrik_ui
