/*
 * Stores an ItemDraft as a numbered record and rebuilds it, with read() and write() sharing one
 * numbering. Fields 0 to 6 are optional and are written as null when absent, while count and
 * instancesType have a value in every draft.
 */
#include "tovrik/infrastructure/local_storage/adapters/item_draft_adapter.h"

#include "tovrik/infrastructure/local_storage/adapters/enum_adapters.h"
#include "tovrik/infrastructure/local_storage/adapters/settings_box_values.h"
#include "tovrik/infrastructure/local_storage/box_record.h"

namespace tovrik {

ItemDraft ItemDraftAdapter::read(BoxReader &reader) const
{
    const auto f = BoxRecordFields::read(reader, "ItemDraft");
    // The instancesType fallback is independent, whereas ItemCreationStateAdapter passes shared
    // for its own itemInstancesType, so the two fallbacks must not be merged without a change in
    // behaviour.
    return ItemDraft{
        .id = f.optionalText(0),
        .name = f.optionalText(1),
        .description = f.optionalText(2),
        .expirationDate = f.optionalDateTime(3),
        .locationId = f.optionalText(4),
        .typeId = f.optionalText(5),
        .itemId = f.optionalText(6),
        .count = f.integer(7, 1),
        .instancesType = f.object(8, ItemInstancesType::independent),
    };
}

void ItemDraftAdapter::write(BoxWriter &writer, const ItemDraft &v) const
{
    using namespace box_values;
    BoxRecordWriter()
        .field(0, text(v.id))
        .field(1, text(v.name))
        .field(2, text(v.description))
        .field(3, dateTime(v.expirationDate))
        .field(4, text(v.locationId))
        .field(5, text(v.typeId))
        .field(6, text(v.itemId))
        .field(7, BoxValue::integer(v.count))
        .field(8, BoxValue::object(v.instancesType))
        .writeTo(writer);
}

} // namespace tovrik
