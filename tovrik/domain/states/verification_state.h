#pragma once

#include "tovrik/domain/filters/items_filter.h"
#include "tovrik/domain/value/given.h"
#include "tovrik/domain/value/ordered_set.h"
#include "tovrik/domain/value/record.h"

#include "foundation/date_time.h"

#include <QStringList>

#include <optional>

namespace tovrik {

// One verification run; all ids are item codes. The record built with no field given is the empty
// record: no verification running.
struct VerificationState {
    QStringList allItemIdsToVerify{};        // in the order of the item list at the start
    OrderedSet<QString> verifiedItemIds{};   // confirmed by a scan
    OrderedSet<QString> unrecognizedItemIds{};  // scanned codes matching no item
    OrderedSet<QString> unspecifiedItemIds{};   // scanned codes of items outside the run
    std::optional<ItemsFilter> itemsFilter{};   // none when the items were picked one by one
    std::optional<foundation::DateTime> startDatetime{};
    bool wasItemsDeleted = false;

    // The codes of the run not yet verified, in list order (duplicates kept).
    QStringList unverifiedItemIds() const;
    bool isComplete() const { return !allItemIdsToVerify.isEmpty() && unverifiedItemIds().isEmpty(); }
    bool hasActiveSession() const { return !allItemIdsToVerify.isEmpty(); }

    struct Changes {
        Given<QStringList> allItemIdsToVerify{};
        Given<OrderedSet<QString>> verifiedItemIds{};
        Given<OrderedSet<QString>> unrecognizedItemIds{};
        Given<OrderedSet<QString>> unspecifiedItemIds{};
        Given<std::optional<ItemsFilter>> itemsFilter{};
        Given<std::optional<foundation::DateTime>> startDatetime{};
        Given<bool> wasItemsDeleted{};
    };
    VerificationState copyWith(const Changes &changes) const;

    static constexpr const char *typeName = "VerificationState";
    static constexpr std::array<const char *, 7> fieldNames{
        "allItemIdsToVerify", "verifiedItemIds", "unrecognizedItemIds", "unspecifiedItemIds", "itemsFilter",
        "startDatetime", "wasItemsDeleted"};
    auto fields() const
    {
        return std::tie(allItemIdsToVerify, verifiedItemIds, unrecognizedItemIds, unspecifiedItemIds, itemsFilter,
                        startDatetime, wasItemsDeleted);
    }
    friend bool operator==(const VerificationState &, const VerificationState &) = default;
    TOVRIK_RECORD(VerificationState)
    TOVRIK_RECORD_JSON()
};

} // namespace tovrik
