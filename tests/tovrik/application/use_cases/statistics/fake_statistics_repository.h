/*
 * Answers every statistics query from public fields that a test fills in beforehand, so providers
 * can be tested without a database. Each watch method passes its operation name and its field to
 * one private helper, which counts the call and makes a stream that delivers either the value or
 * the set failure. Fields are read when a watch method is called, so a test must set them before a
 * provider asks.
 */
#pragma once

#include "tovrik/domain/repositories/statistics_repository.h"

#include <QHash>

namespace statistics_test {

using namespace tovrik;

// Fixed statistics, each delivered once per call; counts the calls by operation name.
class FakeStatisticsRepository : public StatisticsRepository {
public:
    QList<ExpirationTimelinePoint> expiration;
    QList<VerificationTimelinePoint> verification;
    // Shared by the location, type and tag queries; only the operation name in `calls` tells which
    // of them asked.
    LabelDistribution distribution{.points = {}, .maxCount = 0, .avgCount = 0.0, .totalItems = 0};
    QList<ActivityTimelinePoint> activity;
    QList<StockLevelDistributionPoint> stockLevels;
    QList<ItemAgeDistributionPoint> ages;
    MissingLabelsStats missing{0, 0, 0, 0, {}, {}, {}, {}};
    QList<CumulativeCountPoint> cumulative;
    QList<UserActivityStats> users;
    DashboardStats summary{0, 0, 0, 0};
    QList<PrintingTimelinePoint> printing;
    // When set, every operation fails with it instead.
    std::exception_ptr failure;
    // Mutable because the watch methods are const. The keys are the short names passed to
    // answer(), such as "activity"; value() gives 0 for one that was not called.
    mutable QHash<QString, int> calls;

    foundation::Stream<QList<ExpirationTimelinePoint>> watchExpirationTimeline() const override { return answer("expiration", expiration); }
    foundation::Stream<QList<VerificationTimelinePoint>> watchVerificationTimeline() const override
    {
        return answer("verification", verification);
    }
    // The mode is ignored, as are the periods and ranges below: a test sees that a provider asked
    // again by the count, not by a different result.
    foundation::Stream<LabelDistribution> watchLocationDistribution(CountMode) const override { return answer("location", distribution); }
    foundation::Stream<LabelDistribution> watchTypeDistribution(CountMode) const override { return answer("type", distribution); }
    foundation::Stream<LabelDistribution> watchTagDistribution(CountMode) const override { return answer("tag", distribution); }
    foundation::Stream<QList<ActivityTimelinePoint>> watchActivityTimeline(foundation::Period) const override
    {
        return answer("activity", activity);
    }
    foundation::Stream<QList<StockLevelDistributionPoint>> watchStockLevelDistribution() const override
    {
        return answer("stock", stockLevels);
    }
    foundation::Stream<QList<ItemAgeDistributionPoint>> watchItemAgeDistribution() const override { return answer("age", ages); }
    foundation::Stream<MissingLabelsStats> watchMissingLabelsStats() const override { return answer("missing", missing); }
    foundation::Stream<QList<CumulativeCountPoint>> watchCumulativeItemCount(foundation::Period) const override
    {
        return answer("cumulative", cumulative);
    }
    foundation::Stream<QList<UserActivityStats>> watchUserActivityStats(const ModificationTypeSet &, const foundation::TimeRange &) const override
    {
        return answer("users", users);
    }
    foundation::Stream<DashboardStats> watchDashboardStats() const override { return answer("summary", summary); }
    foundation::Stream<QList<PrintingTimelinePoint>> watchPrintingTimeline(const foundation::DateTime &) const override
    {
        return answer("printing", printing);
    }

private:
    template <typename T>
    foundation::Stream<T> answer(const QString &operation, const T &value) const
    {
        // Counts the call itself, before a failure is considered and whether or not the stream is
        // ever listened to.
        ++calls[operation];
        if (failure)
            return foundation::Stream<T>([failure = failure](const foundation::StreamSink<T> &sink) {
                // The failure is copied into the stream, so changing the field later leaves
                // streams already handed out as they were.
                sink.addError(failure);
                return std::function<void()>();
            });
        return foundation::Stream<T>([value](const foundation::StreamSink<T> &sink) {
            // Delivers the copy taken at the call. The returned function is empty because there is
            // nothing to release on cancelling.
            sink.add(value);
            return std::function<void()>();
        });
    }
};

} // namespace statistics_test
