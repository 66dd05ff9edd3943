#pragma once

#include "tovrik/domain/drafts/creation_enums.h"
#include "tovrik/domain/drafts/item_draft.h"
#include "tovrik/domain/filters/items_filter.h"
#include "tovrik/domain/value/given.h"
#include "tovrik/domain/value/record.h"

#include "foundation/clock.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tovrik {

// The unfinished create-items form, kept in the local settings. The record built with no field
// given is the default creation state. Note that its itemInstancesType defaults to `shared` while
// the draft's own instancesType defaults to `independent`; toItemDrafts sets it on every draft.
struct ItemCreationState {
    ItemDraft itemDraft{};
    ItemCreationType itemCreationType = ItemCreationType::one;
    ItemInstancesType itemInstancesType = ItemInstancesType::shared;
    ItemIdEnteringType itemIdEnteringType = ItemIdEnteringType::manual;
    QStringList itemIds{};           // codes entered per piece position; an entry may be empty
    QStringList generatedItemIds{};  // codes from the generator per piece position
    QStringList tagIds{};            // tags attached to every created item
    std::optional<QString> duplicateItemId{};
    qint64 count = 1;
    ItemsFilter itemsSelectionFilter{};

    // The code of the piece at a position: the entered code when present and not empty, else the
    // generated one when present and not empty, else none.
    std::optional<QString> resolveItemId(qsizetype position) const;

    // One draft per item to create. `duplicate` or `multiple` with one code per piece: a draft for
    // every position 0..count-1 that has a code (the draft's own count, instancesType
    // independent). Otherwise one draft with the code of position 0, the record's count and
    // instancesType independent for `one`, else the record's itemInstancesType; none without a code.
    QList<ItemDraft> toItemDrafts() const;

    // Whether every piece the form shows has a code: each position 0..count-1 when every piece
    // gets an item of its own, else position 0. Without that the form would create fewer pieces
    // than it shows.
    bool hasAllItemIds() const;

    // Whether the form may be submitted: the draft is valid, every piece has a code and the form
    // yields at least one draft, every one of them valid.
    bool isValid(const foundation::Clock &clock = *foundation::Clock::system()) const;

    struct Changes {
        Given<ItemDraft> itemDraft{};
        Given<ItemCreationType> itemCreationType{};
        Given<ItemInstancesType> itemInstancesType{};
        Given<ItemIdEnteringType> itemIdEnteringType{};
        Given<QStringList> itemIds{};
        Given<QStringList> generatedItemIds{};
        Given<QStringList> tagIds{};
        Given<std::optional<QString>> duplicateItemId{};
        Given<qint64> count{};
        Given<ItemsFilter> itemsSelectionFilter{};
    };
    ItemCreationState copyWith(const Changes &changes) const;

    // Each piece gets an item of its own (`duplicate`, or `multiple` with one code per piece).
    bool createsOneItemPerPiece() const;

    static constexpr const char *typeName = "ItemCreationState";
    static constexpr std::array<const char *, 10> fieldNames{
        "itemDraft", "itemCreationType", "itemInstancesType", "itemIdEnteringType", "itemIds",
        "generatedItemIds", "tagIds", "duplicateItemId", "count", "itemsSelectionFilter"};
    auto fields() const
    {
        return std::tie(itemDraft, itemCreationType, itemInstancesType, itemIdEnteringType, itemIds, generatedItemIds,
                        tagIds, duplicateItemId, count, itemsSelectionFilter);
    }
    friend bool operator==(const ItemCreationState &, const ItemCreationState &) = default;
    TOVRIK_RECORD(ItemCreationState)
    TOVRIK_RECORD_JSON()
};

} // namespace tovrik
