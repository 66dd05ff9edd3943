/*
 * Sets up the general item list card for a verification round: it hands over the full item count
 * and a row builder that makes one tile for an index, and adds no state of its own.
 */
#include "tovrik/presentation/components/scanner/verification_item_card.h"

#include "tovrik/presentation/dialogs/sheets/pages/scanning/scanning_sheet_parts.h"

namespace tovrik {

VerificationItemCard::VerificationItemCard(tovrik_ui::UiText title, QList<ItemWithLabels> items, bool expanded, std::function<void()> onToggle,
                                           ItemTileIconType iconType, std::function<void()> onShowAll, QWidget *parent)
    : ItemListCard({.title = std::move(title),
                    .entryCount = int(items.size()),
                    .expanded = expanded,
                    .onToggle = std::move(onToggle),
                    .buildRow =
                        [items, iconType](int index) -> QWidget * {
                            // The builder holds its own copy of the list, as it can run after the
                            // constructor's argument is gone. The index must lie below entryCount.
                            const ItemWithLabels &item = items[index];
                            return new ItemTile({.title = item.item.name,
                                                 .subtitle = ScanningSheetParts::itemSubtitle(item),
                                                 .iconType = iconType});
                        },
                    .onShowAll = std::move(onShowAll)},
                   parent)
{
}

} // namespace tovrik
