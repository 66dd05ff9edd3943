#pragma once

class QWidget;

namespace tovrik {

struct ItemWithLabels;
class ItemActions;

// The item's body inside the detail panel: the item edit body (EditItemSheetBody, no divider after
// its card) with each of its twelve controls running one of `actions`. `entries` off shows the
// blocks at once (the same item again after a change).
QWidget *detailPanelItemBody(const ItemWithLabels &item, const ItemActions &actions, bool entries = true);

} // namespace tovrik
