/*
 * Carries an item through editing: an existing item is copied into a draft, changed copies are
 * made from it, and a valid draft is turned back into an item. Validation collects its errors in a
 * list, and both the validity test and the conversion depend on that list being empty. The clock
 * is passed in because the expiration check and the timestamps need the current time.
 */
#include "tovrik/domain/drafts/item_draft.h"

#include "tovrik/domain/errors/state_error.h"

#include "foundation/ids.h"

namespace tovrik {

ItemDraft ItemDraft::fromItem(const Item &item)
{
    // Check-in, printing, organisation and timestamp values have no place in a draft, so toItem
    // cannot give them back after a round trip.
    return ItemDraft{
        .id = item.id,
        .name = item.name,
        .description = item.description,
        .expirationDate = item.expirationDate,
        .locationId = item.locationId,
        .typeId = item.typeId,
        .itemId = item.itemId,
        .count = item.count,
        .instancesType = item.instancesType,
    };
}

ValidationErrorPtr ItemDraft::nameError() const
{
    // An absent name counts as an empty one. Lengths are taken after trimming, so " ab " measures
    // 2 and is too short, while exactly 3 or 100 units pass. The checks exclude one another, so at
    // most one error results.
    const QString trimmed = name.value_or(QString()).trimmed();
    if (trimmed.isEmpty())
        return std::make_shared<ItemNameRequired>();
    if (trimmed.size() < nameMinLength)
        return std::make_shared<ItemNameTooShort>(nameMinLength);
    if (trimmed.size() > nameMaxLength)
        return std::make_shared<ItemNameTooLong>(nameMaxLength);
    return nullptr;
}

ValidationErrors ItemDraft::validationErrors(const foundation::Clock &clock) const
{
    ValidationErrors errors;
    if (ValidationErrorPtr error = nameError())
        errors.append(std::move(error));
    // Compared by calendar day: today's date (or the date page's untouched "now") is not past.
    if (expirationDate && expirationDate->toLocal().startOfDay().isBefore(clock.now().toLocal().startOfDay()))
        errors.append(std::make_shared<ItemExpirationDateInvalid>());
    // Zero is accepted; only negative counts are errors.
    if (count < 0)
        errors.append(std::make_shared<ItemCountInvalid>());
    return errors;
}

bool ItemDraft::isValid(const foundation::Clock &clock) const
{
    return validationErrors(clock).isEmpty();
}

Item ItemDraft::toItem(const foundation::Clock &clock) const
{
    if (!isValid(clock))
        throw StateError(QStringLiteral("Cannot convert invalid draft to Item"));
    // One reading serves both timestamps, so createdAt and updatedAt are equal in the result.
    const foundation::DateTime now = clock.now();
    // The name goes in as typed, since trimming serves only the checks.
    return Item{
        .id = id ? *id : foundation::Ids::uuidV4(),
        .name = name.value_or(QString()),
        .count = count,
        .instancesType = instancesType,
        .itemId = itemId.value_or(QString()),
        .description = description,
        .expirationDate = expirationDate,
        .lastCheckinDatetime = std::nullopt,
        .locationId = locationId,
        .typeId = typeId,
        .lastModifiedByUserId = std::nullopt,
        .lastPrintedAt = std::nullopt,
        .lastPrintedCount = std::nullopt,
        .lastPrintedByUserId = std::nullopt,
        .organizationId = QString(),
        .createdAt = now,
        .updatedAt = now,
    };
}

ItemDraft ItemDraft::copyWith(const Changes &c) const
{
    // For an optional field, a change given as none clears the value, while a change not given
    // keeps it.
    return ItemDraft{
        .id = c.id.orKeep(id),
        .name = c.name.orKeep(name),
        .description = c.description.orKeep(description),
        .expirationDate = c.expirationDate.orKeep(expirationDate),
        .locationId = c.locationId.orKeep(locationId),
        .typeId = c.typeId.orKeep(typeId),
        .itemId = c.itemId.orKeep(itemId),
        .count = c.count.orKeep(count),
        .instancesType = c.instancesType.orKeep(instancesType),
    };
}

} // namespace tovrik
