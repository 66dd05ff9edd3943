/*
 * Declares the adapter that gives PrintingItemState its own type id and record layout, which
 * PrintingFormatState relies on when it stores its print list as separate objects.
 */
#pragma once

#include "tovrik/domain/states/printing_format_state.h"
#include "tovrik/infrastructure/local_storage/adapters/settings_type_ids.h"
#include "tovrik/infrastructure/local_storage/box_type_adapter.h"

namespace tovrik {

// PrintingItemState in the settings box: count (0) and dbItemId (1, required).
class PrintingItemStateAdapter final : public TypeAdapter<PrintingItemState> {
public:
    int typeId() const override { return settings_type_ids::kPrintingItemState; }
    PrintingItemState read(BoxReader &reader) const override;
    void write(BoxWriter &writer, const PrintingItemState &value) const override;
};

} // namespace tovrik
