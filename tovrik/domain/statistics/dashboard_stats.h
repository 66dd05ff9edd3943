#pragma once

#include "tovrik/domain/value/record.h"

#include <QtGlobal>

namespace tovrik {

// The summary counts of the dashboard.
struct DashboardStats {
    qint64 totalItems;
    qint64 totalCount; // the sum of the items' counts, whatever their instances type
    qint64 locationCount;
    qint64 typeCount;

    static constexpr const char *typeName = "DashboardStats";
    static constexpr std::array<const char *, 4> fieldNames{"totalItems", "totalCount", "locationCount", "typeCount"};
    auto fields() const { return std::tie(totalItems, totalCount, locationCount, typeCount); }
    friend bool operator==(const DashboardStats &, const DashboardStats &) = default;
    TOVRIK_RECORD(DashboardStats)
};

} // namespace tovrik
