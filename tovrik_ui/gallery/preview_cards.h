#pragma once

#include "tovrik_ui/gallery/item_preview_card_view.h"
#include "tovrik_ui/gallery/label_preview_card_view.h"
#include "tovrik_ui/gallery/preview_data.h"

namespace tovrik_ui::gallery {

// The kind look shared by the label views: location orange with the location icon, type purple,
// tag green.
PreviewChip kindChip(LabelPreviewType type);
// "Error" in red with the warning icon, or "OK" in green with the check.
PreviewChip statusChip(LabelPreviewStatus status);

// The item card over display data, with fixed English texts: the code line always shows the
// code; a field turns red when one of the error texts names it ("location", "type"); an error
// card is transparent.
class ItemPreviewCard : public ItemPreviewCardView {
    Q_OBJECT
public:
    ItemPreviewCard(const ItemPreviewData &data, std::function<void()> onRemove);
};

// The label card over display data: the kind chip shows the kind's value name, the status chip
// "Error" or "OK", the parent line "Parent: " and the name.
class LabelPreviewCard : public LabelPreviewCardView {
    Q_OBJECT
public:
    LabelPreviewCard(const LabelPreviewData &data, std::function<void()> onRemove);
};

} // namespace tovrik_ui::gallery
