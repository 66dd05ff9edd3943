#pragma once

#include "tovrik/domain/statistics/statistics_enums.h"
#include "tovrik/domain/status/status_enums.h"
#include "tovrik/domain/value/record.h"

#include <QStringList>
#include <QtGlobal>

namespace tovrik {

// One point of a bucket chart: a bucket, the number of items in it and their ids (the `id` of
// each `Item`, in the order the register delivered them). `count` is the length of `itemIds`.
template <typename Bucket, const char *Name>
struct BucketPoint {
    Bucket bucket;
    qint64 count;
    QStringList itemIds;

    static constexpr const char *typeName = Name;
    static constexpr std::array<const char *, 3> fieldNames{"bucket", "count", "itemIds"};
    auto fields() const { return std::tie(bucket, count, itemIds); }
    friend bool operator==(const BucketPoint &, const BucketPoint &) = default;
    TOVRIK_RECORD(BucketPoint)
};

namespace bucket_point_names {
inline constexpr char expiration[] = "ExpirationTimelinePoint";
inline constexpr char verification[] = "VerificationTimelinePoint";
inline constexpr char printing[] = "PrintingTimelinePoint";
inline constexpr char stockLevel[] = "StockLevelDistributionPoint";
inline constexpr char itemAge[] = "ItemAgeDistributionPoint";
} // namespace bucket_point_names

using ExpirationTimelinePoint = BucketPoint<ExpirationBucket, bucket_point_names::expiration>;
using VerificationTimelinePoint = BucketPoint<VerificationBucket, bucket_point_names::verification>;
using PrintingTimelinePoint = BucketPoint<PrintingBucket, bucket_point_names::printing>;
using StockLevelDistributionPoint = BucketPoint<StockLevelBucket, bucket_point_names::stockLevel>;
using ItemAgeDistributionPoint = BucketPoint<ItemAgeBucket, bucket_point_names::itemAge>;

} // namespace tovrik
