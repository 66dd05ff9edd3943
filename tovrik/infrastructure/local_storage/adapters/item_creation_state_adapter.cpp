/*
 * Converts an ItemCreationState to and from a numbered record in the settings box. read() takes
 * the record from the reader and then picks fields by number, and write() collects the same
 * numbers before handing them to the writer. A number has to mean the same field in both methods.
 */
#include "tovrik/infrastructure/local_storage/adapters/item_creation_state_adapter.h"

#include "tovrik/infrastructure/local_storage/adapters/enum_adapters.h"
#include "tovrik/infrastructure/local_storage/adapters/settings_box_values.h"
#include "tovrik/infrastructure/local_storage/box_record.h"

namespace tovrik {

ItemCreationState ItemCreationStateAdapter::read(BoxReader &reader) const
{
    const auto f = BoxRecordFields::read(reader, "ItemCreationState");
    // ItemDraft{} and ItemsFilter{} are passed as fallbacks for a whole nested record; fallbacks
    // for single fields inside one are set in that type's own adapter.
    return ItemCreationState{
        .itemDraft = f.object(0, ItemDraft{}),
        .itemCreationType = f.object(1, ItemCreationType::one),
        .itemInstancesType = f.object(2, ItemInstancesType::shared),
        .itemIdEnteringType = f.object(3, ItemIdEnteringType::manual),
        .itemIds = f.textList(4),
        .generatedItemIds = f.textList(5),
        .tagIds = f.textList(6),
        .duplicateItemId = f.optionalText(7),
        .count = f.integer(8, 1),
        .itemsSelectionFilter = f.object(9, ItemsFilter{}),
    };
}

void ItemCreationStateAdapter::write(BoxWriter &writer, const ItemCreationState &v) const
{
    using namespace box_values;
    // duplicateItemId is the one optional here, so it goes through the helper text(), which turns
    // an absent value into null.
    BoxRecordWriter()
        .field(0, BoxValue::object(v.itemDraft))
        .field(1, BoxValue::object(v.itemCreationType))
        .field(2, BoxValue::object(v.itemInstancesType))
        .field(3, BoxValue::object(v.itemIdEnteringType))
        .field(4, BoxValue::textList(v.itemIds))
        .field(5, BoxValue::textList(v.generatedItemIds))
        .field(6, BoxValue::textList(v.tagIds))
        .field(7, text(v.duplicateItemId))
        .field(8, BoxValue::integer(v.count))
        .field(9, BoxValue::object(v.itemsSelectionFilter))
        .writeTo(writer);
}

} // namespace tovrik
