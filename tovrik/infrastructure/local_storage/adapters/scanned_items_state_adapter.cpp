/*
 * Saves the scanned items and the known item ids as a map and a set, converting between the
 * domain's ordered containers and the box store's plain lists.
 */
#include "tovrik/infrastructure/local_storage/adapters/scanned_items_state_adapter.h"

#include "tovrik/infrastructure/local_storage/adapters/enum_adapters.h"
#include "tovrik/infrastructure/local_storage/adapters/settings_box_values.h"
#include "tovrik/infrastructure/local_storage/box_record.h"

namespace tovrik {

ScannedItemsState ScannedItemsStateAdapter::read(BoxReader &reader) const
{
    const auto f = BoxRecordFields::read(reader, "ScannedItemsState");
    // toOrderedMap() narrows each stored count to int and throws BoxTypeConversionError if it does
    // not fit, so one count of 2147483648 makes the whole read fail.
    return ScannedItemsState{
        .scannedItems = box_values::toOrderedMap(f.textIntMap(0)),
        .knownExistingItemIds = box_values::toOrderedSet(f.textSet(1)),
    };
}

void ScannedItemsStateAdapter::write(BoxWriter &writer, const ScannedItemsState &v) const
{
    BoxRecordWriter()
        .field(0, box_values::textIntMap(v.scannedItems))
        .field(1, box_values::textSet(v.knownExistingItemIds))
        .writeTo(writer);
}

} // namespace tovrik
