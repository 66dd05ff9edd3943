/*
 * Converts a PrintingFormatState to and from a numbered record, including its nested column
 * configuration and its list of items to print. The field numbers are what ties read() to write(),
 * as the two list the fields in different orders.
 */
#include "tovrik/infrastructure/local_storage/adapters/printing_format_state_adapter.h"

#include "tovrik/infrastructure/local_storage/adapters/enum_adapters.h"
#include "tovrik/infrastructure/local_storage/adapters/settings_box_values.h"
#include "tovrik/infrastructure/local_storage/box_record.h"

namespace tovrik {

PrintingFormatState PrintingFormatStateAdapter::read(BoxReader &reader) const
{
    const auto f = BoxRecordFields::read(reader, "PrintingFormatState");
    // The order here is the declaration order that designated initialisers demand, so the numbers
    // jump: printMode is first with 7, and showExpiration has 9 between showItemId with 2 and
    // labelSize with 3.
    return PrintingFormatState{
        .printMode = f.object(7, PrintMode::labels),
        .tableColumnConfig = f.object(8, TableExportColumnConfig{}),
        .showName = f.flag(0, true),
        .showDescription = f.flag(1, false),
        .showItemId = f.flag(2, true),
        .showExpiration = f.flag(9, false),
        .labelSize = f.object(3, LabelSize::medium),
        .itemsPerPage = f.int32(4, 1),
        .itemsToPrintWithCount = f.objectList<PrintingItemState>(5),
        .printerType = f.object(6, PrinterType::pdf),
    };
}

void PrintingFormatStateAdapter::write(BoxWriter &writer, const PrintingFormatState &v) const
{
    // Field 5 wraps each PrintingItemState separately as an object, so an empty list is written as
    // an empty value list and not as null.
    BoxRecordWriter()
        .field(0, BoxValue::flag(v.showName))
        .field(1, BoxValue::flag(v.showDescription))
        .field(2, BoxValue::flag(v.showItemId))
        .field(3, BoxValue::object(v.labelSize))
        .field(4, BoxValue::integer(v.itemsPerPage))
        .field(5, box_values::objects(v.itemsToPrintWithCount))
        .field(6, BoxValue::object(v.printerType))
        .field(7, BoxValue::object(v.printMode))
        .field(8, BoxValue::object(v.tableColumnConfig))
        .field(9, BoxValue::flag(v.showExpiration))
        .writeTo(writer);
}

} // namespace tovrik
