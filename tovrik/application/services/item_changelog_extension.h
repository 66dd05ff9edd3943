#pragma once

#include "tovrik/domain/changelog/changelog.h"
#include "tovrik/domain/entities/item.h"

namespace tovrik {

// The tracked fields of an item as change data, every value as text (date-times in ISO 8601).
// Tags are not item fields; their use cases record them under "tags".
namespace ItemChangelogExtension {

// The fields that differ between `newItem` and `oldItem`, in the order "name", "count",
// "instancesType", "itemId", "description", "expirationDate", "lastCheckinDatetime",
// "locationId", "typeId"; empty when nothing tracked changed.
ChangeData detectChangesFrom(const Item &newItem, const Item &oldItem);

// A new item's fields with no old values: "name", "count", "instancesType" and "itemId", then
// "description", "expirationDate", "locationId" and "typeId" when the item has them.
ChangeData toChangelogChanges(const Item &item);

} // namespace ItemChangelogExtension

} // namespace tovrik
