#pragma once

#include "tovrik/domain/drafts/item_creation_state.h"
#include "tovrik/infrastructure/local_storage/adapters/settings_type_ids.h"
#include "tovrik/infrastructure/local_storage/box_type_adapter.h"

namespace tovrik {

// ItemCreationState in the settings box: 10 fields numbered 0 to 9 in declaration order.
class ItemCreationStateAdapter final : public TypeAdapter<ItemCreationState> {
public:
    int typeId() const override { return settings_type_ids::kItemCreationState; }
    ItemCreationState read(BoxReader &reader) const override;
    void write(BoxWriter &writer, const ItemCreationState &value) const override;
};

} // namespace tovrik
