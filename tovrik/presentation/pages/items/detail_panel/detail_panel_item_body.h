#pragma once

class QWidget;

namespace tovrik {

struct ItemWithLabels;
class DetailPanelItemActions;

// The item's body inside the detail panel: its name and its summary (location, type, tags,
// code, count, expiration date), read-only. The item edit
// body takes this place with its controls, each running one of `actions`.
QWidget *detailPanelItemBody(const ItemWithLabels &item, const DetailPanelItemActions &actions);

} // namespace tovrik
