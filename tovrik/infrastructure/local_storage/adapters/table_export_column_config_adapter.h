#pragma once

#include "tovrik/domain/states/table_export_column_config.h"
#include "tovrik/infrastructure/local_storage/adapters/settings_type_ids.h"
#include "tovrik/infrastructure/local_storage/box_type_adapter.h"

namespace tovrik {

// TableExportColumnConfig in the settings box: 7 flags numbered 0 to 6 in declaration order.
class TableExportColumnConfigAdapter final : public TypeAdapter<TableExportColumnConfig> {
public:
    int typeId() const override { return settings_type_ids::kTableExportColumnConfig; }
    TableExportColumnConfig read(BoxReader &reader) const override;
    void write(BoxWriter &writer, const TableExportColumnConfig &value) const override;
};

} // namespace tovrik
