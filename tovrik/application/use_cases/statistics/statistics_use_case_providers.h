#pragma once

#include "tovrik/application/use_cases/statistics/watch_expiration_timeline.h"
#include "tovrik/application/use_cases/statistics/watch_verification_timeline.h"
#include "tovrik/application/use_cases/statistics/watch_location_distribution.h"
#include "tovrik/application/use_cases/statistics/watch_type_distribution.h"
#include "tovrik/application/use_cases/statistics/watch_tag_distribution.h"
#include "tovrik/application/use_cases/statistics/watch_activity_timeline.h"
#include "tovrik/application/use_cases/statistics/watch_stock_level_distribution.h"
#include "tovrik/application/use_cases/statistics/watch_item_age_distribution.h"
#include "tovrik/application/use_cases/statistics/watch_missing_labels_stats.h"
#include "tovrik/application/use_cases/statistics/watch_cumulative_item_count.h"
#include "tovrik/application/use_cases/statistics/watch_user_activity_stats.h"
#include "tovrik/application/use_cases/statistics/user_activity_stats_key.h"
#include "tovrik/application/use_cases/use_case_logging.h"
#include "tovrik/domain/statistics/date_boundaries.h"
#include "tovrik/infrastructure/repositories/statistics_repository_provider.h"

#include "foundation/providers/providers.h"

namespace tovrik {

// The statistics use cases of the dependency container, each over the statistics repository and
// a new use-case logger, and the stream of each call: a dashboard card watches the stream of its
// statistic, keyed by its count mode, period or (range, kinds of change). Equal keys share one
// provider; all are released when unwatched and rebuilt with the statistics repository (a new
// organisation), so the cards then show the new organisation's statistics.

template <typename UseCase>
std::shared_ptr<const UseCase> makeStatisticsUseCase(foundation::Ref &ref)
{
    return std::make_shared<const UseCase>(ref.watch(statisticsRepositoryProvider), newUseCaseLogger(ref));
}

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
