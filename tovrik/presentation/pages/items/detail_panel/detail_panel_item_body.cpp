#include "tovrik/presentation/pages/items/detail_panel/detail_panel_item_body.h"

#include "tovrik/presentation/components/item/edit_item_sheet_body.h"
#include "tovrik/presentation/pages/items/detail_panel/detail_panel_item_actions.h"

namespace tovrik {

QWidget *detailPanelItemBody(const ItemWithLabels &item, const DetailPanelItemActions &actions, bool entries)
{
    // The actions live with the details view, which outlives every body it shows.
    const DetailPanelItemActions *a = &actions;
    auto *body = new EditItemSheetBody(item,
                                       {.onLocation = [a] { a->selectLocation(); },
                                        .onType = [a] { a->selectType(); },
                                        .onTags = [a] { a->selectTags(); },
                                        .onDelete = [a] { a->deleteItem(); },
                                        .onExpirationDate = [a] { a->changeExpirationDate(); },
                                        .onCount = [a] { a->changeCount(); },
                                        .onRename = [a] { a->rename(); },
                                        .onDescription = [a] { a->changeDescription(); },
                                        .onInstances = [a] { a->changeInstancesType(); },
                                        .onDuplicate = [a] { a->duplicate(); },
                                        .onHistory = [a] { a->showHistory(); },
                                        .onPrint = [a] { a->print(); }},
                                       false, entries);
    body->setObjectName(QStringLiteral("detailPanelItemBody"));
    return body;
}

} // namespace tovrik
