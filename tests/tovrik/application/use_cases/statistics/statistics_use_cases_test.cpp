/*
 * Checks that every statistics use case writes two log lines: one for the subscription and one
 * summing up the value it delivers. Each test fills fields of the shared fake repository, builds a
 * use case over it with `make` and listens to the stream it returns. `linesOf` clears the log
 * history, waits for the first value and hands back the messages written since. This works because
 * the use cases log through the same logger whose history the tests read. A second test covers a
 * stream that fails before any value.
 */
#include "tovrik/application/use_cases/statistics/statistics_use_case_providers.h"
#include "tovrik/application/use_cases/statistics/watch_activity_timeline.h"
#include "tovrik/application/use_cases/statistics/watch_cumulative_item_count.h"
#include "tovrik/application/use_cases/statistics/watch_expiration_timeline.h"
#include "tovrik/application/use_cases/statistics/watch_item_age_distribution.h"
#include "tovrik/application/use_cases/statistics/watch_location_distribution.h"
#include "tovrik/application/use_cases/statistics/watch_missing_labels_stats.h"
#include "tovrik/application/use_cases/statistics/watch_stock_level_distribution.h"
#include "tovrik/application/use_cases/statistics/watch_tag_distribution.h"
#include "tovrik/application/use_cases/statistics/watch_type_distribution.h"
#include "tovrik/application/use_cases/statistics/watch_user_activity_stats.h"
#include "tovrik/application/use_cases/statistics/watch_verification_timeline.h"
#include "tovrik/infrastructure/logging/logging_service_impl.h"
#include "tovrik/infrastructure/logging/use_case_logger.h"

#include "fake_statistics_repository.h"
#include "support/event_loop.h"

#include <gtest/gtest.h>

using namespace statistics_test;
using foundation::DateTime;
using foundation::Period;
using foundation::TimeRange;

namespace {

// The id doubles as the name and the item ids stay empty, so a summary built from these points can
// only get its numbers from `count`.
LabelDistributionPoint point(const QString &id, qint64 count)
{
    return LabelDistributionPoint{.id = id, .name = id, .count = count, .itemIds = {}, .iconCode = std::nullopt, .iconBackgroundColor = std::nullopt};
}

class StatisticsUseCasesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Console output is off; the tests read what was logged from the logger's history instead.
        foundation::LoggerSettings settings;
        settings.useConsoleLogs = false;
        logger = std::make_shared<foundation::Logger>(settings);
        // The service wraps the logger kept in the fixture, so whatever a use case logs through it
        // can be read back with `logger->history()`.
        service = std::make_shared<LoggingServiceImpl>(logger);
    }

    // Listens to `stream` until its first value and answers the log lines written meanwhile.
    template <typename T>
    QStringList linesOf(const std::function<foundation::Stream<T>()> &call)
    {
        // Clearing comes before `call()`, so the subscription line is kept while lines of the
        // previous use case are gone. The exact comparison with two lines depends on this.
        logger->clearHistory();
        const foundation::Stream<T> stream = call();
        bool delivered = false;
        // Declared, like `delivered`, before the subscription, so both outlive it.
        QObject context;
        auto subscription = stream.listen(&context, [&](const T &) { delivered = true; },
                                          [](const foundation::StreamError &) { ADD_FAILURE() << "an error reached the listener"; });
        // The result of the wait is not checked here: a stream that stays silent shows up only
        // through the lines the caller compares.
        testsupport::processEventsUntil([&] { return delivered; }, 1000);
        // Runs what is still queued, so that lines written just after the first delivery are in
        // the history as well.
        testsupport::drainEvents();
        // The listener holds `delivered` by reference, so it has to be cancelled before this
        // function returns.
        subscription.cancel();
        QStringList lines;
        for (const auto &record : logger->history())
            lines.append(record.message);
        return lines;
    }

    // Builds a new use case for each call over the one repository of the fixture, so a field
    // changed between two calls is what the second one sees. It fits any type constructed from a
    // repository and a `UseCaseLogger`.
    template <typename UseCase>
    UseCase make() const
    {
        return UseCase(repository, UseCaseLogger(service));
    }

    foundation::LoggerPtr logger;
    LoggingServicePtr service;
    // GoogleTest creates a new fixture object per test, so data or a failure set in one test does
    // not reach the next.
    std::shared_ptr<FakeStatisticsRepository> repository = std::make_shared<FakeStatisticsRepository>();
};

TEST_F(StatisticsUseCasesTest, EachStatisticLogsItsSubscriptionAndASummaryOfEveryValue)
{
    // All seven counts are zero on purpose: the summary has to list empty buckets too, in the
    // order given here.
    repository->expiration = {{ExpirationBucket::expired, 0, {}},     {ExpirationBucket::thisWeek, 0, {}},
                              {ExpirationBucket::fourteenDays, 0, {}}, {ExpirationBucket::thisMonth, 0, {}},
                              {ExpirationBucket::threeMonths, 0, {}},  {ExpirationBucket::future, 0, {}},
                              {ExpirationBucket::noExpiration, 0, {}}};
    repository->verification = {{VerificationBucket::never, 2, {"a", "b"}}, {VerificationBucket::oneMonth, 1, {"c"}}};
    repository->stockLevels = {{StockLevelBucket::zero, 1, {"a"}}, {StockLevelBucket::fiftyPlus, 0, {}}};
    repository->ages = {{ItemAgeBucket::oneDay, 3, {"a", "b", "c"}}};
    // The summary adds up over the points: created 2 + 1 = 3, modified 3 + 0 = 3. The modified ids
    // name "a" twice, so 3 counts changes and not distinct items. The 1 in the second point's next
    // counter has no place in the summary.
    repository->activity = {ActivityTimelinePoint{DateTime(), 2, 3, 0, 0, 0, {"a", "b"}, {"a", "a", "c"}, {}, {}, {}},
                            ActivityTimelinePoint{DateTime(), 1, 0, 1, 0, 0, {"d"}, {}, {"x"}, {}, {}}};
    // These are running totals, so the summary lists them as "1, 4" and does not add them up.
    repository->cumulative = {{DateTime(), 1, {"a"}}, {DateTime(), 4, {"a", "b", "c", "d"}}};
    // The second user has an empty name, which the summary prints as it is: ":1", without falling
    // back to the id.
    repository->users = {{"u1", "Ann", 2, 0, 0, 0, 2}, {"unknown", "", 1, 0, 0, 0, 1}};
    // Only the first three numbers appear in the summary; the fourth does not.
    repository->missing = MissingLabelsStats{1, 2, 3, 1, {"a"}, {"a", "b"}, {"a", "b", "c"}, {"a"}};
    // Gives max 4 and an average of (4 + 2 + 1) / 3 = 2.33, printed with one decimal as 2.3.
    repository->distribution = LabelDistribution::fromPoints({point("a", 4), point("b", 2), point("c", 1)});
    const TimeRange march(Period::month, DateTime::fromLocalParts(2026, 3, 1), DateTime::fromLocalParts(2026, 3, 31));

    // The elements of a braced list are evaluated in order, so every use case has run, one after
    // another, before the loop below starts. Each `linesOf` call returns its own copy of the
    // lines, which the next clearing cannot touch.
    const struct {
        QStringList lines;
        QString name;
        QString summary;
    } cases[] = {
        {linesOf<QList<ExpirationTimelinePoint>>([&] { return make<WatchExpirationTimeline>().call(); }),
         "Watch expiration timeline",
         "Received 7 expiration buckets: expired=0, thisWeek=0, fourteenDays=0, thisMonth=0, threeMonths=0, future=0, noExpiration=0"},
        {linesOf<QList<VerificationTimelinePoint>>([&] { return make<WatchVerificationTimeline>().call(); }),
         "Watch verification timeline", "Received 2 verification buckets: never=2, oneMonth=1"},
        {linesOf<LabelDistribution>([&] { return make<WatchLocationDistribution>().call(CountMode::items); }),
         "Watch location distribution (mode: CountMode.items)", "Received 3 location points, max=4, avg=2.3"},
        {linesOf<LabelDistribution>([&] { return make<WatchTypeDistribution>().call(CountMode::pieces); }),
         "Watch type distribution (mode: CountMode.pieces)", "Received 3 type points, max=4, avg=2.3"},
        {linesOf<LabelDistribution>([&] { return make<WatchTagDistribution>().call(CountMode::items); }),
         "Watch tag distribution (mode: CountMode.items)", "Received 3 tag points, max=4, avg=2.3"},
        {linesOf<QList<ActivityTimelinePoint>>([&] { return make<WatchActivityTimeline>().call(Period::week); }),
         "Watch activity timeline (Period.week)", "Received 2 points: created=3, modified=3"},
        {linesOf<QList<StockLevelDistributionPoint>>([&] { return make<WatchStockLevelDistribution>().call(); }),
         "Watch stock level distribution", "Received 2 stock level buckets: zero=1, fiftyPlus=0"},
        {linesOf<QList<ItemAgeDistributionPoint>>([&] { return make<WatchItemAgeDistribution>().call(); }),
         "Watch item age distribution", "Received 1 age buckets: oneDay=3"},
        {linesOf<MissingLabelsStats>([&] { return make<WatchMissingLabelsStats>().call(); }),
         "Watch missing labels stats", "Missing labels: location=1, type=2, tags=3"},
        {linesOf<QList<CumulativeCountPoint>>([&] { return make<WatchCumulativeItemCount>().call(Period::month); }),
         "Watch cumulative item count (Period.month)", "Received 2 cumulative points: 1, 4"},
        {linesOf<QList<UserActivityStats>>([&] {
             // Both arguments, the set of modification types and the range, must show up in the
             // subscription line.
             return make<WatchUserActivityStats>().call({ChangelogModificationType::create}, march);
         }),
         "Watch user activity stats (TimeRange(period: Period.month, start: 2026-03-01 00:00:00.000, end: 2026-03-31 00:00:00.000), "
         "{ChangelogModificationType.create})",
         "Received 2 user stats: Ann:2, :1"},
    };
    // Whole lists are compared, so an extra line fails just like a missing or reordered one.
    for (const auto &c : cases)
        EXPECT_EQ(c.lines, (QStringList{c.name + " subscribed", c.summary}));

    // With no points there is nothing to divide by; the average must still print as 0.0.
    repository->distribution = LabelDistribution::fromPoints({});
    EXPECT_EQ(linesOf<LabelDistribution>([&] { return make<WatchLocationDistribution>().call(CountMode::items); }).last(),
              "Received 0 location points, max=0, avg=0.0");
}

// A statistic that fails before its first value is logged and reaches the listener, so that its
// chart ends its loading instead of spinning.
TEST_F(StatisticsUseCasesTest, AStreamErrorBeforeTheFirstValueIsLoggedAndReachesTheListener)
{
    // Wraps the exception without throwing it. It has to be set before the use case is called,
    // since the stream is to fail instead of giving a value.
    repository->failure = std::make_exception_ptr(std::runtime_error("unreadable"));
    logger->clearHistory();
    const foundation::Stream<QList<ExpirationTimelinePoint>> stream = make<WatchExpirationTimeline>().call();
    bool failed = false;
    QObject context;
    auto subscription = stream.listen(&context, [](const QList<ExpirationTimelinePoint> &) { ADD_FAILURE() << "a value reached the listener"; },
                                      [&](const foundation::StreamError &) { failed = true; });
    // Unlike in `linesOf`, the wait itself is asserted, because the error arriving is half of what
    // this test is about.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return failed; }, 1000));
    subscription.cancel();
    QStringList lines;
    for (const auto &record : logger->history())
        lines.append(record.message);
    // An assertion that stops the test, since the next line reads index 1.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1], "Watch expiration timeline stream error");
}

} // namespace
