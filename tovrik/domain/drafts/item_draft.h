#pragma once

#include "tovrik/domain/entities/item.h"
#include "tovrik/domain/errors/validation_error.h"
#include "tovrik/domain/value/given.h"
#include "tovrik/domain/value/record.h"

#include "foundation/clock.h"
#include "foundation/date_time.h"

#include <QString>

#include <optional>

namespace tovrik {

// An item while it is being typed in. The record built with no field given is the empty draft.
struct ItemDraft {
    static constexpr int nameMinLength = 3;
    static constexpr int nameMaxLength = 100;

    std::optional<QString> id{};  // the item being edited; none for a new item
    std::optional<QString> name{};
    std::optional<QString> description{};
    std::optional<foundation::DateTime> expirationDate{};
    std::optional<QString> locationId{};
    std::optional<QString> typeId{};
    std::optional<QString> itemId{};
    qint64 count = 1;
    ItemInstancesType instancesType = ItemInstancesType::independent;

    static ItemDraft fromItem(const Item &item);

    // In this order, each check on its own: the name (required, else 3 to 100 UTF-16 units after
    // trimming), the expiration (its day not before the clock's today), the count (not below 0).
    ValidationErrors validationErrors(const foundation::Clock &clock = *foundation::Clock::system()) const;
    // The name error the name field shows, or null.
    ValidationErrorPtr nameError() const;
    bool isValid(const foundation::Clock &clock = *foundation::Clock::system()) const;

    // A new item from a valid draft: the draft's id or a new UUID v4, its code or the empty text,
    // the empty organisation id (the repository sets it), created and updated now. Throws
    // StateError("Cannot convert invalid draft to Item") for an invalid draft.
    Item toItem(const foundation::Clock &clock = *foundation::Clock::system()) const;

    struct Changes {
        Given<std::optional<QString>> id{};
        Given<std::optional<QString>> name{};
        Given<std::optional<QString>> description{};
        Given<std::optional<foundation::DateTime>> expirationDate{};
        Given<std::optional<QString>> locationId{};
        Given<std::optional<QString>> typeId{};
        Given<std::optional<QString>> itemId{};
        Given<qint64> count{};
        Given<ItemInstancesType> instancesType{};
    };
    ItemDraft copyWith(const Changes &changes) const;

    static constexpr const char *typeName = "ItemDraft";
    static constexpr std::array<const char *, 9> fieldNames{
        "id", "name", "description", "expirationDate", "locationId", "typeId", "itemId", "count", "instancesType"};
    auto fields() const
    {
        return std::tie(id, name, description, expirationDate, locationId, typeId, itemId, count, instancesType);
    }
    friend bool operator==(const ItemDraft &, const ItemDraft &) = default;
    TOVRIK_RECORD(ItemDraft)
    TOVRIK_RECORD_JSON()
};

} // namespace tovrik
