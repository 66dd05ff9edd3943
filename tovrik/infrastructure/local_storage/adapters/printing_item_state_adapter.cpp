/*
 * Stores one entry of the print list, a count with the id of its item, as a two-field record.
 */
#include "tovrik/infrastructure/local_storage/adapters/printing_item_state_adapter.h"

#include "tovrik/infrastructure/local_storage/adapters/enum_adapters.h"
#include "tovrik/infrastructure/local_storage/adapters/settings_box_values.h"
#include "tovrik/infrastructure/local_storage/box_record.h"

namespace tovrik {

PrintingItemState PrintingItemStateAdapter::read(BoxReader &reader) const
{
    const auto f = BoxRecordFields::read(reader, "PrintingItemState");
    // A count of 1 is passed as the fallback, while dbItemId has none, so an entry depends on its
    // stored id.
    return PrintingItemState{.count = f.int32(0, 1), .dbItemId = f.requiredText(1)};
}

void PrintingItemStateAdapter::write(BoxWriter &writer, const PrintingItemState &v) const
{
    BoxRecordWriter().field(0, BoxValue::integer(v.count)).field(1, BoxValue::text(v.dbItemId)).writeTo(writer);
}

} // namespace tovrik
