/*
 * Turns an ItemsFilter into a record of numbered fields and back. Criteria that may be unset are
 * optionals and go through the box_values helpers, which write null for an absent value; the sort
 * field, presets and flags are plain values and go straight to BoxValue. LocalSettings,
 * ItemCreationState and VerificationState each nest a filter, so a change of numbering here also
 * affects their stored data.
 */
#include "tovrik/infrastructure/local_storage/adapters/items_filter_adapter.h"

#include "tovrik/infrastructure/local_storage/adapters/enum_adapters.h"
#include "tovrik/infrastructure/local_storage/adapters/settings_box_values.h"
#include "tovrik/infrastructure/local_storage/box_record.h"

namespace tovrik {

ItemsFilter ItemsFilterAdapter::read(BoxReader &reader) const
{
    // The reader is used in this one call only. The lookups below go by field number, so their
    // order has no effect on decoding.
    const auto f = BoxRecordFields::read(reader, "ItemsFilter");
    // Designated initialisers must follow the declaration order of ItemsFilter. A member left out
    // can still compile and take its default, so a new field added to write() but not here would
    // be stored and then lost on reading. instancesTypes names its element type because there is
    // no fallback argument to deduce it from.
    return ItemsFilter{
        .ids = f.optionalTextList(0),
        .searchQuery = f.optionalText(1),
        .locationIds = f.optionalTextList(2),
        .typeIds = f.optionalTextList(3),
        .tagIds = f.optionalTextList(4),
        .userIds = f.optionalTextList(5),
        .expiringBefore = f.optionalDateTime(6),
        .expiringAfter = f.optionalDateTime(7),
        .lastCheckinBefore = f.optionalDateTime(8),
        .lastCheckinAfter = f.optionalDateTime(9),
        .itemIds = f.optionalTextList(10),
        .instancesTypes = f.optionalObjectList<ItemInstancesType>(11),
        .minCount = f.optionalInt32(12),
        .maxCount = f.optionalInt32(13),
        .sortBy = f.object(14, ItemSortField::updatedAt),
        .descending = f.flag(15, true),
        .includeDescendants = f.flag(16, true),
        .expirationPreset = f.object(17, ExpirationFilterPreset::none),
        .verificationPreset = f.object(18, VerificationFilterPreset::none),
        .modifiedBefore = f.optionalDateTime(19),
        .modifiedAfter = f.optionalDateTime(20),
        .lastModifiedPreset = f.object(21, LastModifiedFilterPreset::none),
        .countPreset = f.object(22, CountFilterPreset::none),
        .createdBefore = f.optionalDateTime(23),
        .createdAfter = f.optionalDateTime(24),
        .createdPreset = f.object(25, CreatedFilterPreset::none),
        .lastPrintedBefore = f.optionalDateTime(26),
        .lastPrintedAfter = f.optionalDateTime(27),
        .lastPrintedPreset = f.object(28, LastPrintedFilterPreset::none),
        .showAll = f.flag(29, false),
    };
}

void ItemsFilterAdapter::write(BoxWriter &writer, const ItemsFilter &v) const
{
    using namespace box_values;
    // Unset and empty are stored differently: a minCount without a value becomes null while 0
    // becomes the integer 0, and an absent ids list becomes null while an empty one is written as
    // an empty list. Plain enumerations such as sortBy need BoxValue::object, since the helper
    // object() deduces its type from an optional.
    BoxRecordWriter()
        .field(0, texts(v.ids))
        .field(1, text(v.searchQuery))
        .field(2, texts(v.locationIds))
        .field(3, texts(v.typeIds))
        .field(4, texts(v.tagIds))
        .field(5, texts(v.userIds))
        .field(6, dateTime(v.expiringBefore))
        .field(7, dateTime(v.expiringAfter))
        .field(8, dateTime(v.lastCheckinBefore))
        .field(9, dateTime(v.lastCheckinAfter))
        .field(10, texts(v.itemIds))
        .field(11, objects(v.instancesTypes))
        .field(12, integer(v.minCount))
        .field(13, integer(v.maxCount))
        .field(14, BoxValue::object(v.sortBy))
        .field(15, BoxValue::flag(v.descending))
        .field(16, BoxValue::flag(v.includeDescendants))
        .field(17, BoxValue::object(v.expirationPreset))
        .field(18, BoxValue::object(v.verificationPreset))
        .field(19, dateTime(v.modifiedBefore))
        .field(20, dateTime(v.modifiedAfter))
        .field(21, BoxValue::object(v.lastModifiedPreset))
        .field(22, BoxValue::object(v.countPreset))
        .field(23, dateTime(v.createdBefore))
        .field(24, dateTime(v.createdAfter))
        .field(25, BoxValue::object(v.createdPreset))
        .field(26, dateTime(v.lastPrintedBefore))
        .field(27, dateTime(v.lastPrintedAfter))
        .field(28, BoxValue::object(v.lastPrintedPreset))
        .field(29, BoxValue::flag(v.showAll))
        .writeTo(writer);
}

} // namespace tovrik
