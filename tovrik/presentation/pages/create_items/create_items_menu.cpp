/*
 * Builds a context menu with two entries around a SheetMoreButton: the first hands control to the
 * caller's callback, the second resets the item creation state itself.
 */
#include "tovrik/presentation/pages/create_items/create_items_menu.h"

#include "tovrik/presentation/dialogs/sheets/components/sheet_more_button.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/item_creation_state_notifier.h"
#include "tovrik_ui/components/context_menu/c_context_menu.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {
} // namespace

QWidget *createItemsMenu(std::function<void()> onDuplicateFromExisting)
{
    // The clear action is written before the menu exists, so it reaches the widget through this
    // shared slot, filled right after construction. The provider scope is looked up at the click,
    // not here where the menu has no place yet, and a destroyed menu reads as null.
    auto anchor = std::make_shared<QPointer<QWidget>>();
    const auto clear = [anchor] {
        if (*anchor)
            ProviderScope::of(*anchor).notifier(itemCreationStateProvider).reset();
    };
    auto *menu = new CContextMenu({{localised(&Translations::duplicateFromExisting), std::move(onDuplicateFromExisting), CIcons::copy},
                                   {localised(&Translations::clear), clear, screen_icons::eraser}},
                                  new SheetMoreButton);
    *anchor = menu;
    menu->setObjectName(QStringLiteral("createItemsMenu"));
    return menu;
}

} // namespace tovrik
