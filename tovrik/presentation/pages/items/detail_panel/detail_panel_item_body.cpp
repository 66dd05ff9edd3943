/*
 * Builds the item edit body, connects it to the given actions and returns it without a parent, so
 * the caller must place it in a layout that adopts it.
 */
#include "tovrik/presentation/pages/items/detail_panel/detail_panel_item_body.h"

#include "tovrik/presentation/components/item/edit_item_sheet_body.h"
#include "tovrik/presentation/pages/items/item_actions.h"

namespace tovrik {

QWidget *detailPanelItemBody(const ItemWithLabels &item, const ItemActions &actions, bool entries)
{
    auto *body = new EditItemSheetBody(item, actions.bodyActions(), false, entries);
    body->setObjectName(QStringLiteral("detailPanelItemBody"));
    return body;
}

} // namespace tovrik
