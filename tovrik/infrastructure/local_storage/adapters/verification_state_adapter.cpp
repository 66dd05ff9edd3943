/*
 * Stores the progress of a verification, with its item ids, optional filter and start time, as a
 * numbered record and rebuilds it. The three id sets pass through box_values on both ways, since
 * the box store exchanges them as plain text lists.
 */
#include "tovrik/infrastructure/local_storage/adapters/verification_state_adapter.h"

#include "tovrik/infrastructure/local_storage/adapters/enum_adapters.h"
#include "tovrik/infrastructure/local_storage/adapters/settings_box_values.h"
#include "tovrik/infrastructure/local_storage/box_record.h"

namespace tovrik {

VerificationState VerificationStateAdapter::read(BoxReader &reader) const
{
    const auto f = BoxRecordFields::read(reader, "VerificationState");
    // Only allItemIdsToVerify is a list; the other id fields are sets, so they must use textSet()
    // and toOrderedSet() and not the list calls.
    return VerificationState{
        .allItemIdsToVerify = f.textList(0),
        .verifiedItemIds = box_values::toOrderedSet(f.textSet(1)),
        .unrecognizedItemIds = box_values::toOrderedSet(f.textSet(2)),
        .unspecifiedItemIds = box_values::toOrderedSet(f.textSet(3)),
        .itemsFilter = f.optionalObject<ItemsFilter>(4),
        .startDatetime = f.optionalDateTime(5),
        .wasItemsDeleted = f.flag(6, false),
    };
}

void VerificationStateAdapter::write(BoxWriter &writer, const VerificationState &v) const
{
    using namespace box_values;
    // An absent filter is written as null, which differs from a filter that is present with no
    // criteria set.
    BoxRecordWriter()
        .field(0, BoxValue::textList(v.allItemIdsToVerify))
        .field(1, textSet(v.verifiedItemIds))
        .field(2, textSet(v.unrecognizedItemIds))
        .field(3, textSet(v.unspecifiedItemIds))
        .field(4, object(v.itemsFilter))
        .field(5, dateTime(v.startDatetime))
        .field(6, BoxValue::flag(v.wasItemsDeleted))
        .writeTo(writer);
}

} // namespace tovrik
