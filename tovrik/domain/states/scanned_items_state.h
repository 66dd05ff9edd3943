#pragma once

#include "tovrik/domain/value/given.h"
#include "tovrik/domain/value/ordered_map.h"
#include "tovrik/domain/value/ordered_set.h"
#include "tovrik/domain/value/record.h"

#include <QString>

namespace tovrik {

// The tally of one scanning run; the record built with no field given is the empty tally.
struct ScannedItemsState {
    OrderedMap<QString, int> scannedItems{};       // code -> times scanned, in the order of first scan
    OrderedSet<QString> knownExistingItemIds{};    // codes found among the items at least once

    struct Changes {
        Given<OrderedMap<QString, int>> scannedItems{};
        Given<OrderedSet<QString>> knownExistingItemIds{};
    };
    ScannedItemsState copyWith(const Changes &c) const
    {
        return {c.scannedItems.orKeep(scannedItems), c.knownExistingItemIds.orKeep(knownExistingItemIds)};
    }

    static constexpr const char *typeName = "ScannedItemsState";
    static constexpr std::array<const char *, 2> fieldNames{"scannedItems", "knownExistingItemIds"};
    auto fields() const { return std::tie(scannedItems, knownExistingItemIds); }
    friend bool operator==(const ScannedItemsState &, const ScannedItemsState &) = default;
    TOVRIK_RECORD(ScannedItemsState)
    TOVRIK_RECORD_JSON()
};

} // namespace tovrik
