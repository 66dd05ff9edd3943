#pragma once

#include "tovrik/domain/value/record.h"

#include "foundation/date_time.h"

#include <QStringList>
#include <QtGlobal>

namespace tovrik {

// The activity of one period. Each count is the length of its list. The entry lists are not
// de-duplicated: an item updated three times in the period is listed three times; a printing
// session lists one empty id.
struct ActivityTimelinePoint {
    foundation::DateTime date; // the local start of the period
    qint64 created;
    qint64 modified;
    qint64 deleted;
    qint64 verified;
    qint64 printed;
    QStringList createdItemIds;
    QStringList modifiedItemIds;
    QStringList deletedItemIds;
    QStringList verifiedItemIds;
    QStringList printedItemIds;

    static constexpr const char *typeName = "ActivityTimelinePoint";
    static constexpr std::array<const char *, 11> fieldNames{
        "date",           "created",         "modified",       "deleted",         "verified",      "printed",
        "createdItemIds", "modifiedItemIds", "deletedItemIds", "verifiedItemIds", "printedItemIds"};
    auto fields() const
    {
        return std::tie(date, created, modified, deleted, verified, printed, createdItemIds, modifiedItemIds,
                        deletedItemIds, verifiedItemIds, printedItemIds);
    }
    friend bool operator==(const ActivityTimelinePoint &, const ActivityTimelinePoint &) = default;
    TOVRIK_RECORD(ActivityTimelinePoint)
};

// The register's size at the end of one period: the items created before the period's end.
struct CumulativeCountPoint {
    foundation::DateTime date; // the local start of the period
    qint64 cumulativeCount;    // the length of itemIds
    QStringList itemIds;

    static constexpr const char *typeName = "CumulativeCountPoint";
    static constexpr std::array<const char *, 3> fieldNames{"date", "cumulativeCount", "itemIds"};
    auto fields() const { return std::tie(date, cumulativeCount, itemIds); }
    friend bool operator==(const CumulativeCountPoint &, const CumulativeCountPoint &) = default;
    TOVRIK_RECORD(CumulativeCountPoint)
};

} // namespace tovrik
