/*
 * Pairs each dashboard statistic with the streams it needs and a calculation that turns their
 * latest values into the delivered result. Item facts and labels come from two shared streams,
 * while change entries are requested anew by the two activity statistics with their own bounds.
 * The lambdas capture copies of what they use, never this, so a calculation does not reach back
 * into the repository. The statistics differ in when they take the time: at each delivery, once
 * per call, or from the caller.
 */
#include "tovrik/infrastructure/repositories/statistics_repository_impl.h"

#include "tovrik/infrastructure/repositories/combine_latest.h"
#include "tovrik/infrastructure/repositories/statistics_calculations.h"

namespace tovrik {

using foundation::DateTime;
using foundation::Period;
using foundation::Stream;

// The shared streams receive functions that open the reads, not opened streams. Those functions
// hold the item and label repositories, which therefore need no members of their own. A null clock
// falls back to the system clock, so m_clock can be used unchecked below.
StatisticsRepositoryImpl::StatisticsRepositoryImpl(LabelsRepositoryPtr labels, ItemsLabelsRepositoryPtr itemsLabels,
                                                   ChangelogRepositoryPtr changelog, std::shared_ptr<const foundation::Clock> clock)
    : m_changelog(std::move(changelog)), m_clock(clock ? std::move(clock) : foundation::Clock::system()),
      m_itemFacts([itemsLabels] { return itemsLabels->watchItemFacts(); }),
      // Every label of the organisation, by name: the distributions take one type's.
      m_labels([labels] { return labels->watchLabels(); })
{
}

Stream<QList<ExpirationTimelinePoint>> StatisticsRepositoryImpl::watchExpirationTimeline() const
{
    // The time is taken at each calculation, not at the call. An item expiring on 10 March at
    // 00:00 counts as thisWeek when computed on 10 March and as expired when computed on 11 March,
    // but only a new delivery of items brings that recalculation.
    const auto clock = m_clock;
    return combineLatestOnMainThread([clock](const QList<ItemFacts> &items) { return computeExpirationTimeline(items, clock->now()); },
                                     m_itemFacts.stream());
}

Stream<QList<VerificationTimelinePoint>> StatisticsRepositoryImpl::watchVerificationTimeline() const
{
    const auto clock = m_clock;
    return combineLatestOnMainThread([clock](const QList<ItemFacts> &items) { return computeVerificationTimeline(items, clock->now()); },
                                     m_itemFacts.stream());
}

Stream<LabelDistribution> StatisticsRepositoryImpl::watchLocationDistribution(CountMode mode) const
{
    return watchLabelDistribution(LabelType::location, mode);
}

Stream<LabelDistribution> StatisticsRepositoryImpl::watchTypeDistribution(CountMode mode) const
{
    return watchLabelDistribution(LabelType::type, mode);
}

Stream<LabelDistribution> StatisticsRepositoryImpl::watchTagDistribution(CountMode mode) const
{
    return watchLabelDistribution(LabelType::tag, mode);
}

Stream<LabelDistribution> StatisticsRepositoryImpl::watchLabelDistribution(LabelType type, CountMode mode) const
{
    // The lambda's parameters follow the order of the streams passed after it. A change to labels
    // alone recalculates with the item facts already delivered.
    return combineLatestOnMainThread(
        [type, mode](const QList<Label> &labels, const QList<ItemFacts> &items) {
            return computeLabelDistribution(type, mode, labels, items);
        },
        m_labels.stream(), m_itemFacts.stream());
}

Stream<QList<ActivityTimelinePoint>> StatisticsRepositoryImpl::watchActivityTimeline(Period period) const
{
    // Fixed for the life of the stream: the periods do not move on at midnight.
    const DateTime now = m_clock->now();
    // The first of the eight bounds starts the oldest period, so older entries are not read. The
    // same now goes to the calculation, which keeps the read and the periods aligned.
    const DateTime oldestStart = statisticsPeriodBounds(period, now).front();
    return combineLatestOnMainThread(
        [period, now](const QList<ItemFacts> &items, const QList<ChangelogFacts> &entries) {
            return computeActivityTimeline(period, now, items, entries);
        },
        m_itemFacts.stream(), m_changelog->watchChangelogFacts(oldestStart, std::nullopt));
}

Stream<QList<StockLevelDistributionPoint>> StatisticsRepositoryImpl::watchStockLevelDistribution() const
{
    return combineLatestOnMainThread([](const QList<ItemFacts> &items) { return computeStockLevelDistribution(items); },
                                     m_itemFacts.stream());
}

Stream<QList<ItemAgeDistributionPoint>> StatisticsRepositoryImpl::watchItemAgeDistribution() const
{
    const auto clock = m_clock;
    return combineLatestOnMainThread([clock](const QList<ItemFacts> &items) { return computeItemAgeDistribution(items, clock->now()); },
                                     m_itemFacts.stream());
}

Stream<MissingLabelsStats> StatisticsRepositoryImpl::watchMissingLabelsStats() const
{
    return combineLatestOnMainThread(
        [](const QList<ItemFacts> &items, const QList<Label> &labels) { return computeMissingLabelsStats(items, labels); },
        m_itemFacts.stream(), m_labels.stream());
}

Stream<QList<CumulativeCountPoint>> StatisticsRepositoryImpl::watchCumulativeItemCount(Period period) const
{
    // Unlike the activity timeline, the periods are worked out again at each delivery. They can
    // move here because no changelog read is bounded by them.
    const auto clock = m_clock;
    return combineLatestOnMainThread(
        [clock, period](const QList<ItemFacts> &items) { return computeCumulativeItemCount(period, clock->now(), items); },
        m_itemFacts.stream());
}

Stream<QList<UserActivityStats>> StatisticsRepositoryImpl::watchUserActivityStats(const ModificationTypeSet &types,
                                                                                  const foundation::TimeRange &range) const
{
    // Up to the end of the day of the range's end.
    const DateTime until = range.end().startOfDay().addDays(1);
    // An end of 5 March 14:30 gives an exclusive bound of 6 March 00:00, so entries later on 5
    // March count too; the start is used as given. The types are filtered only in the calculation,
    // so the read covers all of them.
    return combineLatestOnMainThread([types](const QList<ChangelogFacts> &entries) { return computeUserActivityStats(types, entries); },
                                     m_changelog->watchChangelogFacts(range.start(), until));
}

Stream<DashboardStats> StatisticsRepositoryImpl::watchDashboardStats() const
{
    return combineLatestOnMainThread(
        [](const QList<ItemFacts> &items, const QList<Label> &labels) { return computeDashboardStats(items, labels); },
        m_itemFacts.stream(), m_labels.stream());
}

Stream<QList<PrintingTimelinePoint>> StatisticsRepositoryImpl::watchPrintingTimeline(const DateTime &today) const
{
    // The day stays the caller's for the life of the stream; moving to the next day takes a new
    // call.
    return combineLatestOnMainThread([today](const QList<ItemFacts> &items) { return computePrintingTimeline(items, today); },
                                     m_itemFacts.stream());
}

} // namespace tovrik
