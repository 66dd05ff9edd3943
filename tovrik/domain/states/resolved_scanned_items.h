#pragma once

#include "tovrik/domain/entities/item_with_labels.h"
#include "tovrik/domain/value/record.h"

#include <QList>
#include <QStringList>

namespace tovrik {

// One item found for a scanned code. No JSON form.
struct ScannedItemWithDetails {
    ItemWithLabels item{};
    int scanCount = 1;  // 1 when the tally has no count for the code

    static constexpr const char *typeName = "ScannedItemWithDetails";
    static constexpr std::array<const char *, 2> fieldNames{"item", "scanCount"};
    auto fields() const { return std::tie(item, scanCount); }
    friend bool operator==(const ScannedItemWithDetails &, const ScannedItemWithDetails &) = default;
    TOVRIK_RECORD(ScannedItemWithDetails)
};

// The scan tally resolved against the register, rebuilt in memory. No JSON form.
struct ResolvedScannedItems {
    QList<ScannedItemWithDetails> found{};
    QStringList unrecognized{};  // codes that match no item and were never found before

    static constexpr const char *typeName = "ResolvedScannedItems";
    static constexpr std::array<const char *, 2> fieldNames{"found", "unrecognized"};
    auto fields() const { return std::tie(found, unrecognized); }
    friend bool operator==(const ResolvedScannedItems &, const ResolvedScannedItems &) = default;
    TOVRIK_RECORD(ResolvedScannedItems)
};

} // namespace tovrik
