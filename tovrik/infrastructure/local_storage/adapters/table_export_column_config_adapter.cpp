/*
 * Stores the column switches of a table export as seven numbered flags and reads them back.
 * PrintingFormatState nests this record as its field 8.
 */
#include "tovrik/infrastructure/local_storage/adapters/table_export_column_config_adapter.h"

#include "tovrik/infrastructure/local_storage/adapters/enum_adapters.h"
#include "tovrik/infrastructure/local_storage/adapters/settings_box_values.h"
#include "tovrik/infrastructure/local_storage/box_record.h"

namespace tovrik {

TableExportColumnConfig TableExportColumnConfigAdapter::read(BoxReader &reader) const
{
    const auto f = BoxRecordFields::read(reader, "TableExportColumnConfig");
    // Location, type and the note column pass true as their fallback, the other flags false. These
    // apply flag by flag; for a configuration missing as a whole, PrintingFormatStateAdapter
    // passes TableExportColumnConfig{} instead, so a changed default has to be checked in both
    // places.
    return TableExportColumnConfig{
        .showDescription = f.flag(0, false),
        .showLocation = f.flag(1, true),
        .showType = f.flag(2, true),
        .showTags = f.flag(3, false),
        .showNoteColumn = f.flag(4, true),
        .showCount = f.flag(5, false),
        .showExpiration = f.flag(6, false),
    };
}

void TableExportColumnConfigAdapter::write(BoxWriter &writer, const TableExportColumnConfig &v) const
{
    BoxRecordWriter()
        .field(0, BoxValue::flag(v.showDescription))
        .field(1, BoxValue::flag(v.showLocation))
        .field(2, BoxValue::flag(v.showType))
        .field(3, BoxValue::flag(v.showTags))
        .field(4, BoxValue::flag(v.showNoteColumn))
        .field(5, BoxValue::flag(v.showCount))
        .field(6, BoxValue::flag(v.showExpiration))
        .writeTo(writer);
}

} // namespace tovrik
