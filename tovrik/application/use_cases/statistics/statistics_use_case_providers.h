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

inline const foundation::Provider<std::shared_ptr<const WatchExpirationTimeline>> watchExpirationTimelineProvider(
    "watchExpirationTimelineProvider", makeStatisticsUseCase<WatchExpirationTimeline>,
    {.dependencies = {statisticsRepositoryProvider, loggingServiceProvider}});

inline const foundation::Provider<std::shared_ptr<const WatchVerificationTimeline>> watchVerificationTimelineProvider(
    "watchVerificationTimelineProvider", makeStatisticsUseCase<WatchVerificationTimeline>,
    {.dependencies = {statisticsRepositoryProvider, loggingServiceProvider}});

inline const foundation::Provider<std::shared_ptr<const WatchLocationDistribution>> watchLocationDistributionProvider(
    "watchLocationDistributionProvider", makeStatisticsUseCase<WatchLocationDistribution>,
    {.dependencies = {statisticsRepositoryProvider, loggingServiceProvider}});

inline const foundation::Provider<std::shared_ptr<const WatchTypeDistribution>> watchTypeDistributionProvider(
    "watchTypeDistributionProvider", makeStatisticsUseCase<WatchTypeDistribution>,
    {.dependencies = {statisticsRepositoryProvider, loggingServiceProvider}});

inline const foundation::Provider<std::shared_ptr<const WatchTagDistribution>> watchTagDistributionProvider(
    "watchTagDistributionProvider", makeStatisticsUseCase<WatchTagDistribution>,
    {.dependencies = {statisticsRepositoryProvider, loggingServiceProvider}});

inline const foundation::Provider<std::shared_ptr<const WatchActivityTimeline>> watchActivityTimelineProvider(
    "watchActivityTimelineProvider", makeStatisticsUseCase<WatchActivityTimeline>,
    {.dependencies = {statisticsRepositoryProvider, loggingServiceProvider}});

inline const foundation::Provider<std::shared_ptr<const WatchStockLevelDistribution>> watchStockLevelDistributionProvider(
    "watchStockLevelDistributionProvider", makeStatisticsUseCase<WatchStockLevelDistribution>,
    {.dependencies = {statisticsRepositoryProvider, loggingServiceProvider}});

inline const foundation::Provider<std::shared_ptr<const WatchItemAgeDistribution>> watchItemAgeDistributionProvider(
    "watchItemAgeDistributionProvider", makeStatisticsUseCase<WatchItemAgeDistribution>,
    {.dependencies = {statisticsRepositoryProvider, loggingServiceProvider}});

inline const foundation::Provider<std::shared_ptr<const WatchMissingLabelsStats>> watchMissingLabelsStatsProvider(
    "watchMissingLabelsStatsProvider", makeStatisticsUseCase<WatchMissingLabelsStats>,
    {.dependencies = {statisticsRepositoryProvider, loggingServiceProvider}});

inline const foundation::Provider<std::shared_ptr<const WatchCumulativeItemCount>> watchCumulativeItemCountProvider(
    "watchCumulativeItemCountProvider", makeStatisticsUseCase<WatchCumulativeItemCount>,
    {.dependencies = {statisticsRepositoryProvider, loggingServiceProvider}});

inline const foundation::Provider<std::shared_ptr<const WatchUserActivityStats>> watchUserActivityStatsProvider(
    "watchUserActivityStatsProvider", makeStatisticsUseCase<WatchUserActivityStats>,
    {.dependencies = {statisticsRepositoryProvider, loggingServiceProvider}});

inline const foundation::StreamProvider<QList<ExpirationTimelinePoint>> watchExpirationTimelineCallProvider(
    "watchExpirationTimelineCallProvider", [](foundation::Ref &ref) { return ref.watch(watchExpirationTimelineProvider)->call(); }, {.dependencies = {watchExpirationTimelineProvider}});

inline const foundation::StreamProvider<QList<VerificationTimelinePoint>> watchVerificationTimelineCallProvider(
    "watchVerificationTimelineCallProvider", [](foundation::Ref &ref) { return ref.watch(watchVerificationTimelineProvider)->call(); }, {.dependencies = {watchVerificationTimelineProvider}});

inline const foundation::StreamFamilyProvider<LabelDistribution, CountMode> watchLocationDistributionCallProvider(
    "watchLocationDistributionCallProvider", [](foundation::Ref &ref, CountMode mode) { return ref.watch(watchLocationDistributionProvider)->call(mode); },
    {.dependencies = {watchLocationDistributionProvider}});

inline const foundation::StreamFamilyProvider<LabelDistribution, CountMode> watchTypeDistributionCallProvider(
    "watchTypeDistributionCallProvider", [](foundation::Ref &ref, CountMode mode) { return ref.watch(watchTypeDistributionProvider)->call(mode); },
    {.dependencies = {watchTypeDistributionProvider}});

inline const foundation::StreamFamilyProvider<LabelDistribution, CountMode> watchTagDistributionCallProvider(
    "watchTagDistributionCallProvider", [](foundation::Ref &ref, CountMode mode) { return ref.watch(watchTagDistributionProvider)->call(mode); },
    {.dependencies = {watchTagDistributionProvider}});

inline const foundation::StreamFamilyProvider<QList<ActivityTimelinePoint>, foundation::Period> watchActivityTimelineCallProvider(
    "watchActivityTimelineCallProvider", [](foundation::Ref &ref, foundation::Period period) { return ref.watch(watchActivityTimelineProvider)->call(period); },
    {.dependencies = {watchActivityTimelineProvider}});

inline const foundation::StreamProvider<QList<StockLevelDistributionPoint>> watchStockLevelDistributionCallProvider(
    "watchStockLevelDistributionCallProvider", [](foundation::Ref &ref) { return ref.watch(watchStockLevelDistributionProvider)->call(); }, {.dependencies = {watchStockLevelDistributionProvider}});

inline const foundation::StreamProvider<QList<ItemAgeDistributionPoint>> watchItemAgeDistributionCallProvider(
    "watchItemAgeDistributionCallProvider", [](foundation::Ref &ref) { return ref.watch(watchItemAgeDistributionProvider)->call(); }, {.dependencies = {watchItemAgeDistributionProvider}});

inline const foundation::StreamProvider<MissingLabelsStats> watchMissingLabelsStatsCallProvider(
    "watchMissingLabelsStatsCallProvider", [](foundation::Ref &ref) { return ref.watch(watchMissingLabelsStatsProvider)->call(); }, {.dependencies = {watchMissingLabelsStatsProvider}});

inline const foundation::StreamFamilyProvider<QList<CumulativeCountPoint>, foundation::Period> watchCumulativeItemCountCallProvider(
    "watchCumulativeItemCountCallProvider", [](foundation::Ref &ref, foundation::Period period) { return ref.watch(watchCumulativeItemCountProvider)->call(period); },
    {.dependencies = {watchCumulativeItemCountProvider}});

inline const foundation::StreamFamilyProvider<QList<UserActivityStats>, UserActivityStatsKey> watchUserActivityStatsCallProvider(
    "watchUserActivityStatsCallProvider",
    [](foundation::Ref &ref, const UserActivityStatsKey &key) { return ref.watch(watchUserActivityStatsProvider)->call(key.types, key.range); },
    {.dependencies = {watchUserActivityStatsProvider}});

// The dashboard's summary counts; loading until the first counts, failing with its reads.
inline const foundation::StreamProvider<DashboardStats> dashboardStatsProvider(
    "dashboardStatsProvider",
    [](foundation::Ref &ref) {
        ref.watch(currentOrganizationIdProvider);
        return ref.watch(statisticsRepositoryProvider)->watchDashboardStats();
    },
    {.dependencies = {statisticsRepositoryProvider, currentOrganizationIdProvider}});

// The printing chart's reference day: local 00:00 of the day it is first watched on, kept until it
// is released.
inline const foundation::Provider<DateBoundaries> dateBoundariesProvider(
    "dateBoundariesProvider", [](foundation::Ref &) { return DateBoundaries::compute(foundation::Clock::system()->now()); });

// How long ago the items' labels were printed, measured from the reference day.
inline const foundation::StreamProvider<QList<PrintingTimelinePoint>> printingTimelineProvider(
    "printingTimelineProvider",
    [](foundation::Ref &ref) {
        const foundation::DateTime today = ref.watch(dateBoundariesProvider).today;
        return ref.watch(statisticsRepositoryProvider)->watchPrintingTimeline(today);
    },
    {.dependencies = {statisticsRepositoryProvider, dateBoundariesProvider}});

} // namespace tovrik
