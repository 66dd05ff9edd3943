#pragma once

#include "tovrik/domain/filters/items_filter.h"
#include "tovrik/infrastructure/local_storage/adapters/settings_type_ids.h"
#include "tovrik/infrastructure/local_storage/box_type_adapter.h"

namespace tovrik {

// ItemsFilter in the settings box: 30 fields numbered 0 to 29 in declaration order.
class ItemsFilterAdapter final : public TypeAdapter<ItemsFilter> {
public:
    int typeId() const override { return settings_type_ids::kItemsFilter; }
    ItemsFilter read(BoxReader &reader) const override;
    void write(BoxWriter &writer, const ItemsFilter &value) const override;
};

} // namespace tovrik
