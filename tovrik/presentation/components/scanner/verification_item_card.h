#pragma once

#include "tovrik/domain/entities/item_with_labels.h"
#include "tovrik/presentation/components/item/item_list_card.h"
#include "tovrik/presentation/components/item/item_tile.h"

namespace tovrik {

// A card of the items of a verification round (verified, still to verify, outside the round):
// the first 30 as tiles with the item's name, its labels' summary and the card's status icon;
// "Show all" only when a show-all callback is given and there are more.
class VerificationItemCard : public ItemListCard {
    Q_OBJECT
public:
    VerificationItemCard(tovrik_ui::UiText title, QList<ItemWithLabels> items, bool expanded, std::function<void()> onToggle,
                         ItemTileIconType iconType, std::function<void()> onShowAll = {}, QWidget *parent = nullptr);
};

} // namespace tovrik
