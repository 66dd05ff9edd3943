/*
 * Supplies the error look to the icon and text row; colours are functions of the scheme, so
 * building the style needs no scheme yet.
 */
#include "tovrik_ui/components/inputs/c_error_text.h"

namespace tovrik_ui {

namespace {
IconTextRowStyle errorStyle()
{
    IconTextRowStyle style;
    style.iconSize = 20;
    style.iconColor = [](const CustomColorScheme &s) { return s.error; };
    style.text = [](const CustomColorScheme &s) { return AppTextStyles::regular14().copyWith(s.error); };
    return style;
}
} // namespace

CErrorText::CErrorText(const UiText &text, IconData icon, QWidget *parent) : IconTextRow(icon, text, errorStyle(), parent) {}

} // namespace tovrik_ui
