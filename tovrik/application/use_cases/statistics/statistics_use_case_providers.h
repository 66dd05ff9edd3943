#pragma once

#include "tovrik/application/use_cases/statistics/user_activity_stats_key.h"
#include "tovrik/domain/states/feature_enums.h"
#include "tovrik/domain/statistics/activity_timeline_point.h"
#include "tovrik/domain/statistics/bucket_points.h"
#include "tovrik/domain/statistics/dashboard_stats.h"
#include "tovrik/domain/statistics/date_boundaries.h"
#include "tovrik/domain/statistics/label_distribution.h"
#include "tovrik/domain/statistics/missing_labels_stats.h"
#include "tovrik/domain/statistics/user_activity_stats.h"

#include "foundation/providers/family.h"
#include "foundation/time_range.h"

#include <QList>

#include <memory>

namespace tovrik {

class WatchActivityTimeline;
class WatchCumulativeItemCount;
class WatchExpirationTimeline;
class WatchItemAgeDistribution;
class WatchLocationDistribution;
class WatchMissingLabelsStats;
class WatchStockLevelDistribution;
class WatchTagDistribution;
class WatchTypeDistribution;
class WatchUserActivityStats;
class WatchVerificationTimeline;

// The statistics use cases of the dependency container, each over the statistics repository and
// a new use-case logger, and the stream of each call: a dashboard card watches the stream of its
// statistic, keyed by its count mode, period or (range, kinds of change). Equal keys share one
// provider; all are released when unwatched and rebuilt with the statistics repository (a new
// organisation), so the cards then show the new organisation's statistics.

extern const foundation::Provider<std::shared_ptr<const WatchExpirationTimeline>> watchExpirationTimelineProvider;

extern const foundation::Provider<std::shared_ptr<const WatchVerificationTimeline>> watchVerificationTimelineProvider;

extern const foundation::Provider<std::shared_ptr<const WatchLocationDistribution>> watchLocationDistributionProvider;

extern const foundation::Provider<std::shared_ptr<const WatchTypeDistribution>> watchTypeDistributionProvider;

extern const foundation::Provider<std::shared_ptr<const WatchTagDistribution>> watchTagDistributionProvider;

extern const foundation::Provider<std::shared_ptr<const WatchActivityTimeline>> watchActivityTimelineProvider;

extern const foundation::Provider<std::shared_ptr<const WatchStockLevelDistribution>> watchStockLevelDistributionProvider;

extern const foundation::Provider<std::shared_ptr<const WatchItemAgeDistribution>> watchItemAgeDistributionProvider;

extern const foundation::Provider<std::shared_ptr<const WatchMissingLabelsStats>> watchMissingLabelsStatsProvider;

extern const foundation::Provider<std::shared_ptr<const WatchCumulativeItemCount>> watchCumulativeItemCountProvider;

extern const foundation::Provider<std::shared_ptr<const WatchUserActivityStats>> watchUserActivityStatsProvider;

extern const foundation::StreamProvider<QList<ExpirationTimelinePoint>> watchExpirationTimelineCallProvider;

extern const foundation::StreamProvider<QList<VerificationTimelinePoint>> watchVerificationTimelineCallProvider;

extern const foundation::StreamFamilyProvider<LabelDistribution, CountMode> watchLocationDistributionCallProvider;

extern const foundation::StreamFamilyProvider<LabelDistribution, CountMode> watchTypeDistributionCallProvider;

extern const foundation::StreamFamilyProvider<LabelDistribution, CountMode> watchTagDistributionCallProvider;

extern const foundation::StreamFamilyProvider<QList<ActivityTimelinePoint>, foundation::Period> watchActivityTimelineCallProvider;

extern const foundation::StreamProvider<QList<StockLevelDistributionPoint>> watchStockLevelDistributionCallProvider;

extern const foundation::StreamProvider<QList<ItemAgeDistributionPoint>> watchItemAgeDistributionCallProvider;

extern const foundation::StreamProvider<MissingLabelsStats> watchMissingLabelsStatsCallProvider;

extern const foundation::StreamFamilyProvider<QList<CumulativeCountPoint>, foundation::Period> watchCumulativeItemCountCallProvider;

extern const foundation::StreamFamilyProvider<QList<UserActivityStats>, UserActivityStatsKey> watchUserActivityStatsCallProvider;

// The dashboard's summary counts; loading until the first counts, failing with its reads.
extern const foundation::StreamProvider<DashboardStats> dashboardStatsProvider;

// The printing chart's reference day: local 00:00 of the day it is first watched on, kept until it
// is released.
extern const foundation::Provider<DateBoundaries> dateBoundariesProvider;

// How long ago the items' labels were printed, measured from the reference day.
extern const foundation::StreamProvider<QList<PrintingTimelinePoint>> printingTimelineProvider;

} // namespace tovrik
