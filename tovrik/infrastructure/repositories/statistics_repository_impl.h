#pragma once

#include "tovrik/domain/repositories/changelog_repository.h"
#include "tovrik/domain/repositories/items_labels_repository.h"
#include "tovrik/domain/repositories/labels_repository.h"
#include "tovrik/domain/repositories/statistics_repository.h"
#include "tovrik/infrastructure/repositories/shared_stream.h"

#include "foundation/clock.h"

namespace tovrik {

// The statistics over the data repositories' narrow reads: the items' facts with the ids of their
// labels, the labels, and the change entries without their data. The first two are read once for
// every statistic that reads them while any listens (each re-read when a table it reads changes);
// change entries are read per statistic, bounded by its period or range. Statistics
// are computed on the main thread from the latest value of each read they use, first when all
// have delivered. Nothing else is kept: each call answers a new stream.
class StatisticsRepositoryImpl final : public StatisticsRepository {
public:
    StatisticsRepositoryImpl(LabelsRepositoryPtr labels, ItemsLabelsRepositoryPtr itemsLabels, ChangelogRepositoryPtr changelog,
                             std::shared_ptr<const foundation::Clock> clock = nullptr);

    foundation::Stream<QList<ExpirationTimelinePoint>> watchExpirationTimeline() const override;
    foundation::Stream<QList<VerificationTimelinePoint>> watchVerificationTimeline() const override;
    foundation::Stream<LabelDistribution> watchLocationDistribution(CountMode mode) const override;
    foundation::Stream<LabelDistribution> watchTypeDistribution(CountMode mode) const override;
    foundation::Stream<LabelDistribution> watchTagDistribution(CountMode mode) const override;
    foundation::Stream<QList<ActivityTimelinePoint>> watchActivityTimeline(foundation::Period period) const override;
    foundation::Stream<QList<StockLevelDistributionPoint>> watchStockLevelDistribution() const override;
    foundation::Stream<QList<ItemAgeDistributionPoint>> watchItemAgeDistribution() const override;
    foundation::Stream<MissingLabelsStats> watchMissingLabelsStats() const override;
    foundation::Stream<QList<CumulativeCountPoint>> watchCumulativeItemCount(foundation::Period period) const override;
    foundation::Stream<QList<UserActivityStats>> watchUserActivityStats(const ModificationTypeSet &types,
                                                                        const foundation::TimeRange &range) const override;
    foundation::Stream<DashboardStats> watchDashboardStats() const override;
    foundation::Stream<QList<PrintingTimelinePoint>> watchPrintingTimeline(const foundation::DateTime &today) const override;

private:
    foundation::Stream<LabelDistribution> watchLabelDistribution(LabelType type, CountMode mode) const;

    ChangelogRepositoryPtr m_changelog;
    std::shared_ptr<const foundation::Clock> m_clock;
    SharedStream<QList<ItemFacts>> m_itemFacts;
    SharedStream<QList<Label>> m_labels;
};

} // namespace tovrik
