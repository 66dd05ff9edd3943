/*
 * Turns an IconTextRow into a bullet by handing it a fixed style.
 */
#include "tovrik_ui/components/text/bullet_point.h"
#include "tovrik_ui/constants/c_icons.h"


namespace tovrik_ui {

namespace {
IconTextRowStyle bulletStyle()
{
    // The text starts at 8 + 4 + 8 = 20. alignTop stays false, so the dot is centred on the whole
    // wrapped text, not on its first line.
    IconTextRowStyle style;
    style.indent = 8;
    style.iconSize = 4;
    style.gap = 8;
    style.iconColor = [](const CustomColorScheme &s) { return s.textTertiary; };
    style.text = [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); };
    return style;
}
} // namespace

BulletPoint::BulletPoint(const UiText &text, QWidget *parent) : IconTextRow(CIcons::circleFill, text, bulletStyle(), parent) {}

} // namespace tovrik_ui
