#pragma once

#include "tovrik/domain/states/feature_enums.h"
#include "tovrik/domain/statistics/activity_timeline_point.h"
#include "tovrik/domain/statistics/bucket_points.h"
#include "tovrik/domain/statistics/dashboard_stats.h"
#include "tovrik/domain/statistics/label_distribution.h"
#include "tovrik/domain/statistics/missing_labels_stats.h"
#include "tovrik/domain/statistics/modification_type_set.h"
#include "tovrik/domain/statistics/user_activity_stats.h"

#include "foundation/date_time.h"
#include "foundation/stream.h"
#include "foundation/time_range.h"

#include <QList>

#include <memory>

namespace tovrik {

// The dashboard's live statistics of the current organisation. Each operation answers a new
// stream that recomputes its statistic in memory whenever the data it reads changes; nothing is
// stored. Errors of the data streams pass through unchanged.
class StatisticsRepository {
public:
    virtual ~StatisticsRepository() = default;

    virtual foundation::Stream<QList<ExpirationTimelinePoint>> watchExpirationTimeline() const = 0;
    virtual foundation::Stream<QList<VerificationTimelinePoint>> watchVerificationTimeline() const = 0;
    virtual foundation::Stream<LabelDistribution> watchLocationDistribution(CountMode mode) const = 0;
    virtual foundation::Stream<LabelDistribution> watchTypeDistribution(CountMode mode) const = 0;
    virtual foundation::Stream<LabelDistribution> watchTagDistribution(CountMode mode) const = 0;
    // The seven periods up to the one holding the time of the call, oldest first.
    virtual foundation::Stream<QList<ActivityTimelinePoint>> watchActivityTimeline(foundation::Period period) const = 0;
    virtual foundation::Stream<QList<StockLevelDistributionPoint>> watchStockLevelDistribution() const = 0;
    virtual foundation::Stream<QList<ItemAgeDistributionPoint>> watchItemAgeDistribution() const = 0;
    virtual foundation::Stream<MissingLabelsStats> watchMissingLabelsStats() const = 0;
    virtual foundation::Stream<QList<CumulativeCountPoint>> watchCumulativeItemCount(foundation::Period period) const = 0;
    // At most ten users, most active first.
    virtual foundation::Stream<QList<UserActivityStats>> watchUserActivityStats(const ModificationTypeSet &types,
                                                                                const foundation::TimeRange &range) const = 0;

    // The dashboard's summary counts.
    virtual foundation::Stream<DashboardStats> watchDashboardStats() const = 0;
    // How long ago each item's label was printed, measured from `today` (a local midnight).
    virtual foundation::Stream<QList<PrintingTimelinePoint>> watchPrintingTimeline(const foundation::DateTime &today) const = 0;
};
using StatisticsRepositoryPtr = std::shared_ptr<StatisticsRepository>;

} // namespace tovrik
