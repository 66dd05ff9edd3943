/*
 * Wraps the given entries in a CContextMenu around a three-dot icon button. The object name
 * "options" lets the menu be found in the widget tree.
 */
#include "tovrik/presentation/components/item/item_options_menu.h"

#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"

namespace tovrik {

tovrik_ui::CContextMenu *itemOptionsMenu(QList<tovrik_ui::CContextMenuItem> entries)
{
    auto *menu = new tovrik_ui::CContextMenu(std::move(entries), new tovrik_ui::CIconButton(screen_icons::dotsThreeVertical, {}));
    menu->setObjectName(QStringLiteral("options"));
    return menu;
}

} // namespace tovrik
