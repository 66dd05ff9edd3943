/*
 * Rebuilds a create-items form from the old values of a deletion entry. Only the name is required:
 * a missing or unreadable instances type, count or date falls back to a default. Location, type
 * and tags are taken from the related records resolved for the entry, not from the recorded ids.
 * The entered codes come from codesOf, which the caller can ask beforehand to learn which codes to
 * check.
 */
#include "tovrik/application/use_cases/items/restore_item_to_creation.h"

#include "tovrik/application/use_cases/changelog_old_values.h"

namespace tovrik {

namespace {

// A missing text and a name the enum does not know both give independent, so neither stops a
// restore.
ItemInstancesType parseInstancesType(const std::optional<QString> &text)
{
    if (!text)
        return ItemInstancesType::independent;
    return enumFromName<ItemInstancesType>(*text).value_or(ItemInstancesType::independent);
}

} // namespace

QStringList RestoreItemToCreation::codesOf(const ChangelogWithRelatedData &entry)
{
    const std::optional<QString> code = oldValueOf(entry.changelog.data, "itemId");
    // At most one code is given; an empty text counts as no code.
    return code && !code->isEmpty() ? QStringList{*code} : QStringList{};
}

std::optional<ItemCreationState> RestoreItemToCreation::call(const ChangelogWithRelatedData &entry, const QSet<QString> &takenCodes) const
{
    const ChangeData &data = entry.changelog.data;
    const auto oldValue = [&data](const char *key) { return oldValueOf(data, key); };
    const std::optional<QString> name = oldValue("name");
    if (!name || name->isEmpty())
        return std::nullopt;

    // An old count of "5" gives 5; when no number can be had from the entry, the form starts with
    // 1.
    const qint64 count = decimalValue(oldValue("count")).value_or(1);
    const ItemInstancesType instancesType = parseInstancesType(oldValue("instancesType"));
    std::optional<foundation::DateTime> expirationDate;
    if (const auto text = oldValue("expirationDate"); text && !text->isEmpty()) {
        // A text that does not parse leaves the form without an expiration date and the restore
        // goes on.
        const auto parsed = foundation::DateTime::parseIso(*text);
        if (parsed.isRight())
            expirationDate = parsed.right();
    }

    // The history resolves a deletion entry's "labelIds" as its old tags; only tags that still
    // exist are among them.
    QStringList tagIds;
    if (entry.oldTags) {
        for (const Label &tag : *entry.oldTags)
            tagIds.append(tag.id);
    }
    // A shared item is one entry standing for several pieces: it comes back as several pieces
    // with shared marking, not as one independent piece carrying the count.
    const ItemCreationType creationType = instancesType == ItemInstancesType::shared ? ItemCreationType::multiple : ItemCreationType::one;

    // The draft keeps the recorded code in `itemId` as it was; `takenCodes` affects only the
    // entered codes below. A location or type that was not resolved is left empty here.
    const ItemDraft draft{
        .id = std::nullopt,
        .name = name,
        .description = oldValue("description"),
        .expirationDate = expirationDate,
        .locationId = entry.oldLocation ? std::optional<QString>(entry.oldLocation->id) : std::nullopt,
        .typeId = entry.oldType ? std::optional<QString>(entry.oldType->id) : std::nullopt,
        .itemId = oldValue("itemId"),
        .count = count,
        .instancesType = instancesType,
    };
    QStringList enteredCodes;
    // With the old code "A1", the list becomes {"A1"}, or stays empty when `takenCodes` contains
    // "A1".
    for (const QString &code : codesOf(entry))
        if (!takenCodes.contains(code))
            enteredCodes.append(code);
    return ItemCreationState{
        .itemDraft = draft,
        .itemCreationType = creationType,
        .itemInstancesType = instancesType,
        .itemIdEnteringType = ItemIdEnteringType::manual,
        .itemIds = enteredCodes,
        .generatedItemIds = {},
        .tagIds = tagIds,
        .duplicateItemId = std::nullopt,
        .count = count,
        .itemsSelectionFilter = ItemsFilter{},
    };
}

} // namespace tovrik
