/*
 * Adapts the shared select tile to the theme choices by changing two of its parts once the base
 * has built them: the colour of the checkmark and the tap handler.
 */
#include "tovrik/presentation/pages/settings/theme_option_tile.h"

#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/components/tiles/icon_square.h"

namespace tovrik {

using namespace tovrik_ui;

ThemeOptionTile::ThemeOptionTile(const UiText &title, const UiText &subtitle, IconData icon, bool selected, std::function<void()> onTap,
                                 QWidget *parent)
    : COptionSelectTile(title, icon, selected, subtitle, parent)
{
    check()->setColor([](const CustomColorScheme &s) { return s.primary; });
    tile()->setOnTap(std::move(onTap));
}

} // namespace tovrik
