#include "tovrik_ui/components/inputs/c_error_text.h"

namespace tovrik_ui {

namespace {
IconTextRowStyle errorStyle()
{
    IconTextRowStyle style;
    style.iconSize = 20;
    style.iconColor = [](const CustomColorScheme &) { return QColor::fromRgba(CErrorText::color); };
    style.text = [](const CustomColorScheme &) { return AppTextStyles::regular14().copyWith(QColor::fromRgba(CErrorText::color)); };
    return style;
}
} // namespace

CErrorText::CErrorText(const UiText &text, IconData icon, QWidget *parent) : IconTextRow(icon, text, errorStyle(), parent) {}

} // namespace tovrik_ui
