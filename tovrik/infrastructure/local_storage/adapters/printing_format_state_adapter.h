#pragma once

#include "tovrik/domain/states/printing_format_state.h"
#include "tovrik/infrastructure/local_storage/adapters/settings_type_ids.h"
#include "tovrik/infrastructure/local_storage/box_type_adapter.h"

namespace tovrik {

// PrintingFormatState in the settings box: 10 fields whose numbers do not follow the declaration
// order (see the table in write()).
class PrintingFormatStateAdapter final : public TypeAdapter<PrintingFormatState> {
public:
    int typeId() const override { return settings_type_ids::kPrintingFormatState; }
    PrintingFormatState read(BoxReader &reader) const override;
    void write(BoxWriter &writer, const PrintingFormatState &value) const override;
};

} // namespace tovrik
