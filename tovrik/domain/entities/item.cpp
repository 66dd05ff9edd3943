/*
 * Produces a changed copy of an item and leaves the original untouched, taking each field either
 * from the given changes or from the current item.
 */
#include "tovrik/domain/entities/item.h"

namespace tovrik {

Item Item::copyWith(const Changes &c) const
{
    // A field added to Item needs a line here, in declaration order, or copies would silently fall
    // back to its default. updatedAt is not refreshed by itself; the caller passes a new time.
    return Item{
        .id = c.id.orKeep(id),
        .name = c.name.orKeep(name),
        .count = c.count.orKeep(count),
        .instancesType = c.instancesType.orKeep(instancesType),
        .itemId = c.itemId.orKeep(itemId),
        .description = c.description.orKeep(description),
        .expirationDate = c.expirationDate.orKeep(expirationDate),
        .lastCheckinDatetime = c.lastCheckinDatetime.orKeep(lastCheckinDatetime),
        .locationId = c.locationId.orKeep(locationId),
        .typeId = c.typeId.orKeep(typeId),
        .lastModifiedByUserId = c.lastModifiedByUserId.orKeep(lastModifiedByUserId),
        .lastPrintedAt = c.lastPrintedAt.orKeep(lastPrintedAt),
        .lastPrintedCount = c.lastPrintedCount.orKeep(lastPrintedCount),
        .lastPrintedByUserId = c.lastPrintedByUserId.orKeep(lastPrintedByUserId),
        .organizationId = c.organizationId.orKeep(organizationId),
        .createdAt = c.createdAt.orKeep(createdAt),
        .updatedAt = c.updatedAt.orKeep(updatedAt),
    };
}

} // namespace tovrik
