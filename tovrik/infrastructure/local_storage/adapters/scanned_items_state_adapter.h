/*
 * Declares the adapter through which ScannedItemsState is stored under its own type id, so that
 * LocalSettings can nest it as an optional object.
 */
#pragma once

#include "tovrik/domain/states/scanned_items_state.h"
#include "tovrik/infrastructure/local_storage/adapters/settings_type_ids.h"
#include "tovrik/infrastructure/local_storage/box_type_adapter.h"

namespace tovrik {

// ScannedItemsState in the settings box: scannedItems (0) and knownExistingItemIds (1).
class ScannedItemsStateAdapter final : public TypeAdapter<ScannedItemsState> {
public:
    int typeId() const override { return settings_type_ids::kScannedItemsState; }
    ScannedItemsState read(BoxReader &reader) const override;
    void write(BoxWriter &writer, const ScannedItemsState &value) const override;
};

} // namespace tovrik
