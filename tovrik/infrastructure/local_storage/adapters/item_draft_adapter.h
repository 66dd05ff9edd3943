#pragma once

#include "tovrik/domain/drafts/item_draft.h"
#include "tovrik/infrastructure/local_storage/adapters/settings_type_ids.h"
#include "tovrik/infrastructure/local_storage/box_type_adapter.h"

namespace tovrik {

// ItemDraft in the settings box: 9 fields numbered 0 to 8 in declaration order.
class ItemDraftAdapter final : public TypeAdapter<ItemDraft> {
public:
    int typeId() const override { return settings_type_ids::kItemDraft; }
    ItemDraft read(BoxReader &reader) const override;
    void write(BoxWriter &writer, const ItemDraft &value) const override;
};

} // namespace tovrik
