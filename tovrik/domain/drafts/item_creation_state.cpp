/*
 * Turns the state of the create-items form into item drafts and decides whether it may be
 * submitted. Two questions drive the rest: which code a position has, and whether each piece
 * becomes its own item. The completeness check and the draft builder both rest on those answers,
 * and validation runs the two in turn.
 */
#include "tovrik/domain/drafts/item_creation_state.h"

#include <algorithm>

namespace tovrik {

std::optional<QString> ItemCreationState::resolveItemId(qsizetype position) const
{
    // Only the upper bound is tested, so callers pass a position of 0 or more. With entered codes
    // "A", "" and generated codes "X", "Y", position 0 gives A, 1 gives Y and 2 gives none.
    if (position < itemIds.size() && !itemIds[position].isEmpty())
        return itemIds[position];
    if (position < generatedItemIds.size() && !generatedItemIds[position].isEmpty())
        return generatedItemIds[position];
    return std::nullopt;
}

bool ItemCreationState::createsOneItemPerPiece() const
{
    return itemCreationType != ItemCreationType::one && itemInstancesType != ItemInstancesType::shared;
}

bool ItemCreationState::hasAllItemIds() const
{
    const qint64 positions = createsOneItemPerPiece() ? count : 1;
    // The loop ends at the first position without a code, so a huge count stops at the latest just
    // past the longer list.
    for (qint64 position = 0; position < positions; ++position)
        if (!resolveItemId(position))
            return false;
    return true;
}

QList<ItemDraft> ItemCreationState::toItemDrafts() const
{
    QList<ItemDraft> drafts;
    if (createsOneItemPerPiece()) {
        // Positions past both code lists have no code.
        const qint64 positions = std::min<qint64>(count, std::max(itemIds.size(), generatedItemIds.size()));
        for (qsizetype position = 0; position < positions; ++position) {
            // A position without a code is skipped silently, so the result can hold fewer drafts
            // than the count; hasAllItemIds is what detects that.
            if (const std::optional<QString> code = resolveItemId(position))
                drafts.append(itemDraft.copyWith({.itemId = *code, .instancesType = itemInstancesType}));
        }
        return drafts;
    }
    const std::optional<QString> code = resolveItemId(0);
    if (!code)
        return drafts;
    const ItemInstancesType instancesType =
        itemCreationType == ItemCreationType::one ? ItemInstancesType::independent : itemInstancesType;
    drafts.append(itemDraft.copyWith({.itemId = *code, .count = count, .instancesType = instancesType}));
    return drafts;
}

bool ItemCreationState::isValid(const foundation::Clock &clock) const
{
    if (!itemDraft.isValid(clock) || !hasAllItemIds())
        return false;
    // The finished drafts are checked again because their code, count and instances type can
    // differ from those of itemDraft; a negative record count, for instance, shows up only here.
    const QList<ItemDraft> drafts = toItemDrafts();
    // With one item per piece and a count of 0, hasAllItemIds is true without looking at a code,
    // and all_of would accept the empty list too, so emptiness is tested separately.
    return !drafts.isEmpty()
        && std::all_of(drafts.begin(), drafts.end(), [&clock](const ItemDraft &draft) { return draft.isValid(clock); });
}

ItemCreationState ItemCreationState::copyWith(const Changes &c) const
{
    return ItemCreationState{
        .itemDraft = c.itemDraft.orKeep(itemDraft),
        .itemCreationType = c.itemCreationType.orKeep(itemCreationType),
        .itemInstancesType = c.itemInstancesType.orKeep(itemInstancesType),
        .itemIdEnteringType = c.itemIdEnteringType.orKeep(itemIdEnteringType),
        .itemIds = c.itemIds.orKeep(itemIds),
        .generatedItemIds = c.generatedItemIds.orKeep(generatedItemIds),
        .tagIds = c.tagIds.orKeep(tagIds),
        .duplicateItemId = c.duplicateItemId.orKeep(duplicateItemId),
        .count = c.count.orKeep(count),
        .itemsSelectionFilter = c.itemsSelectionFilter.orKeep(itemsSelectionFilter),
    };
}

} // namespace tovrik
