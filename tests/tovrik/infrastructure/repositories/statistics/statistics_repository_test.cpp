/*
 * Follows the statistics from database rows to the points of each chart, and tests
 * combineLatestOnMainThread on its own with hand-fed streams. The fixture tests write their rows
 * before attaching recorders, so the first value already covers them; a later write is awaited as
 * the next value. Some tests are about cost rather than results: they count log records to show
 * that one run of a read serves several statistics and that none runs without a listener. Bucket
 * lists are compared whole, so moving a bucket's limits or order changes the numbers expected
 * here.
 */
#include "tovrik/infrastructure/repositories/combine_latest.h"

#include "foundation/stream_controller.h"

#include "statistics_fixture.h"

using namespace statistics_test;
using foundation::Period;
using foundation::TimeRange;

namespace {

// One record starting with such a prefix is taken as one run of that read, so the texts must match
// what the repositories log.
const QString kItemsRead = QStringLiteral("ItemsLabelsRepository.watchItemFacts: ");
const QString kLabelsRead = QStringLiteral("LabelsRepository.watchLabels: Query returned");

template <typename Point>
QList<qint64> counts(const QList<Point> &points)
{
    return countsOf(points);
}

using StatisticsRepositoryTest = StatisticsFixture;

// The three items were created at 08:00, 09:00 and 09:30 UTC, the middle one written as 10:00
// +01:00. Newest first is therefore late, offset, early, whereas sorting the stored texts would
// put offset on top.
TEST_F(StatisticsRepositoryTest, TheItemsReadGivesTheFewColumnsNewestCreatedFirstAsInstants)
{
    // As text "…10:00 +01:00" sorts after "…09:30Z", but it is the earlier instant.
    addItem("early", DateTime::fromUtcParts(2026, 3, 1, 8));
    addItem("offset", local(2026, 3, 1, 10), {{"createdAt", "2026-03-01T10:00:00.000 +01:00"}, {"count", 12},
                                                {"instancesType", "shared"}, {"locationId", "home"},
                                                {"lastPrintedAt", "2026-03-02T08:00:00.000Z"}});
    addItem("late", DateTime::fromUtcParts(2026, 3, 1, 9, 30));
    link("offset", "red");
    // Neither label has a row. The read reports linked ids as they are and leaves it to the
    // statistics to match them with labels.
    link("offset", "gone");
    Recorder<QList<ItemFacts>> read(itemsLabels->watchItemFacts());
    const QList<ItemFacts> facts = read.waitFor(1);
    // Stops the test here on a wrong size, as the lines below index into the list.
    ASSERT_EQ(facts.size(), 3);
    EXPECT_EQ(facts[0].id, "late");
    EXPECT_EQ(facts[1].id, "offset");
    EXPECT_EQ(facts[2].id, "early");
    EXPECT_EQ(facts[1].count, 12);
    EXPECT_EQ(facts[1].instancesType, ItemInstancesType::shared);
    EXPECT_EQ(facts[1].locationId, QString("home"));
    EXPECT_EQ(facts[1].lastPrintedAt, DateTime::fromUtcParts(2026, 3, 2, 8));
    EXPECT_EQ(facts[1].typeId, std::nullopt);
    // Sorted because the order of the linked ids is not part of what is tested.
    QStringList linked = facts[1].tagIds;
    linked.sort();
    EXPECT_EQ(linked, (QStringList{"gone", "red"}));
    EXPECT_TRUE(facts[0].tagIds.isEmpty());

    // A new link is a change of what the read reads.
    link("late", "red");
    EXPECT_EQ(read.waitFor(2)[0].tagIds, QStringList{"red"});
}

// The range ends at 00:00 on 31 March, yet entries count until the following midnight. Local time
// is +02:00 by then and +01:00 at the start of March, so the month runs from 28 February 23:00 UTC
// up to, but not including, 31 March 22:00 UTC. The user ids say on which side each entry should
// fall.
TEST_F(StatisticsRepositoryTest, UserActivityOfAMonthCountsItsLastDayUpToMidnight)
{
    // Set before the range is made, because TimeRange::current takes the month from the clock.
    clock->set(local(2025, 3, 15, 12));
    const TimeRange march = TimeRange::current(Period::month, *clock);
    ASSERT_EQ(march.end(), local(2025, 3, 31)); // 00:00 of the last day
    addEntry("create", "a", "2025-03-31T23:59:00.000 +02:00", "in-last-day", "Ann");
    addEntry("create", "b", "2025-03-31T21:59:30.000Z", "in-last-day", "Ann");
    addEntry("create", "c", "2025-04-01T07:30:00.000 +10:00", "in-far-east", "Bea"); // 23:30 in Prague
    addEntry("create", "d", "2025-04-01T00:00:00.000 +02:00", "out-next-month");
    addEntry("create", "e", "2025-03-31T22:00:00.000Z", "out-next-month");
    addEntry("create", "f", "2025-02-28T23:00:00.000Z", "in-first-day"); // 1 March 00:00 in Prague
    // 13:00 at -10:00 is 23:00 UTC, the same instant as entry f and so the first one inside March.
    addEntry("create", "g", "2025-02-28T13:00:00.000 -10:00", "in-first-day");
    addEntry("create", "h", "2025-02-28T22:59:59.000Z", "out-month-before");
    addEntry("update", "i", "2025-03-10T10:00:00.000Z"); // no user: "unknown"

    Recorder<QList<UserActivityStats>> stats(statistics->watchUserActivityStats({ChangelogModificationType::create}, march));
    const QList<UserActivityStats> users = stats.waitFor(1);
    QMap<QString, qint64> totals;
    for (const UserActivityStats &user : users)
        totals.insert(user.userId, user.totalActivity);
    // Entry i is an update and the filter asks for creations, so its user is listed with 0 rather
    // than dropped. The users whose entries all lie outside the month do not appear.
    EXPECT_EQ(totals, (QMap<QString, qint64>{{"in-last-day", 2}, {"in-far-east", 1}, {"in-first-day", 2}, {"unknown", 0}}));
    EXPECT_EQ(users.first().userName, "Ann");
}

// Item b names the location "attic" before such a label exists. Until then it is grouped with the
// items that have no location, in both the distribution and the missing labels.
TEST_F(StatisticsRepositoryTest, ALabelIdNamingNoLabelCountsAsNoneUntilTheLabelExists)
{
    addLabel("home", "location", "Home");
    addItem("a", local(2026, 1, 1), {{"locationId", "home"}});
    addItem("b", local(2026, 1, 2), {{"locationId", "attic"}});
    Recorder<LabelDistribution> distribution(statistics->watchLocationDistribution(CountMode::items));
    Recorder<MissingLabelsStats> missing(statistics->watchMissingLabelsStats());
    LabelDistribution value = distribution.waitFor(1);
    ASSERT_EQ(value.points.size(), 2);
    EXPECT_EQ(value.points[1].id, "no_location");
    EXPECT_EQ(value.points[1].itemIds, QStringList{"b"});
    EXPECT_EQ(missing.waitFor(1).missingLocationItemIds, QStringList{"b"});

    // The labels alone change: the items' latest list is combined with the new labels.
    addLabel("attic", "location", "Attic");
    // Second value of this recorder. The item row was not touched; b moves out of "no_location"
    // because its id now finds a label.
    value = distribution.waitFor(2);
    ASSERT_EQ(value.points.size(), 2);
    EXPECT_EQ(value.points[0].id, "attic");
    EXPECT_EQ(value.points[1].id, "home");
    EXPECT_EQ(missing.waitFor(2).missingLocationCount, 0);
}

// Six statistics listen at once and the log must show one run of the items read and one of the
// labels read. The recorders have to stay alive together, since a read stops being shared when its
// last listener leaves.
TEST_F(StatisticsRepositoryTest, StatisticsOfTheSameReadsShareOneRunOfEach)
{
    addLabel("home", "location", "Home");
    addLabel("red", "tag", "Red");
    addItem("a", local(2026, 1, 1), {{"locationId", "home"}, {"count", 3}, {"instancesType", "shared"}});
    addItem("b", local(2026, 3, 9), {{"expirationDate", storedDate(local(2026, 3, 12))}});
    link("a", "red");
    // Drops what was logged during setup, so the counts below start from zero.
    logger->clearHistory();
    Recorder<QList<ExpirationTimelinePoint>> expiration(statistics->watchExpirationTimeline());
    Recorder<QList<StockLevelDistributionPoint>> stock(statistics->watchStockLevelDistribution());
    Recorder<LabelDistribution> locations(statistics->watchLocationDistribution(CountMode::pieces));
    Recorder<LabelDistribution> tags(statistics->watchTagDistribution(CountMode::items));
    Recorder<MissingLabelsStats> missing(statistics->watchMissingLabelsStats());
    Recorder<DashboardStats> summary(statistics->watchDashboardStats());
    // Item b expires two days after the clock's date and lands in the second bucket; a has no
    // expiration date and lands in the last.
    EXPECT_EQ(counts(expiration.waitFor(1)), (QList<qint64>{0, 1, 0, 0, 0, 0, 1}));
    // Counts 1 and 3 fall into the second and third buckets.
    EXPECT_EQ(counts(stock.waitFor(1)), (QList<qint64>{0, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(locations.waitFor(1).points.first().count, 3);
    EXPECT_EQ(tags.waitFor(1).points.first().itemIds, QStringList{"a"});
    EXPECT_EQ(missing.waitFor(1).missingTagsItemIds, QStringList{"b"});
    // Two items, 4 pieces (3 + 1), one location and no type. The tag "Red" is in neither label
    // count.
    EXPECT_EQ(summary.waitFor(1), (DashboardStats{2, 4, 1, 0}));
    EXPECT_EQ(loggedCount(kItemsRead), 1);
    EXPECT_EQ(loggedCount(kLabelsRead), 1);

    // A late listener gets the shared read's latest value without a new run.
    Recorder<QList<ItemAgeDistributionPoint>> ages(statistics->watchItemAgeDistribution());
    // Item b is one day old and falls into the first bucket, a is 68 days old and falls into the
    // fourth.
    EXPECT_EQ(counts(ages.waitFor(1)), (QList<qint64>{1, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(loggedCount(kItemsRead), 1);

    // One item changes: one more run of the items read, every statistic recomputed from it.
    sql("UPDATE items SET count = 40 WHERE id = 'b'");
    // With 40 pieces b moves from the second bucket to the sixth, and the total below becomes 3 +
    // 40 = 43.
    EXPECT_EQ(counts(stock.waitFor(2)), (QList<qint64>{0, 0, 1, 0, 0, 1, 0}));
    EXPECT_EQ(summary.waitFor(2), (DashboardStats{2, 43, 1, 0}));
    // Waits for the remaining statistics as well, so that the run counts are read after all of
    // them have been recomputed.
    EXPECT_TRUE(testsupport::processEventsUntil([&] {
        return expiration.values.size() == 2 && locations.values.size() == 2 && tags.values.size() == 2 && missing.values.size() == 2 &&
               ages.values.size() == 2;
    }));
    EXPECT_EQ(loggedCount(kItemsRead), 2);
    // No label changed, so the labels read did not run again.
    EXPECT_EQ(loggedCount(kLabelsRead), 1);
}

// The inner block destroys the only recorder, which cancels its subscription. A write after that
// must not add a run to the log.
TEST_F(StatisticsRepositoryTest, NoReadRunsOnceTheLastListenerHasLeft)
{
    addItem("a", local(2026, 1, 1));
    {
        Recorder<QList<StockLevelDistributionPoint>> stock(statistics->watchStockLevelDistribution());
        stock.waitFor(1);
    }
    // Lets the cancellation take effect before the runs are counted.
    testsupport::drainEvents();
    const qsizetype runs = loggedCount(kItemsRead);
    sql("UPDATE items SET count = 2 WHERE id = 'a'");
    testsupport::drainEvents();
    EXPECT_EQ(loggedCount(kItemsRead), runs);

    // A new listener reads anew instead of getting the value from before.
    Recorder<QList<StockLevelDistributionPoint>> again(statistics->watchStockLevelDistribution());
    // Count 2 belongs in the third bucket. A value kept from before would show the old count of 1
    // in the second.
    EXPECT_EQ(counts(again.waitFor(1)), (QList<qint64>{0, 0, 1, 0, 0, 0, 0}));
    testsupport::drainEvents();
    // Exactly one value: the old result was not sent ahead of the new one.
    EXPECT_EQ(again.values.size(), 1);
}

// The activity fixes its seven days when it is asked for, while the growth takes today from the
// clock on each recomputation. Both start one minute before midnight, and a write two minutes
// later makes them compute again.
TEST_F(StatisticsRepositoryTest, TheActivityKeepsItsPeriodsAfterMidnightWhileTheGrowthMovesOn)
{
    clock->set(local(2026, 3, 10, 23, 59));
    addItem("a", local(2026, 3, 10, 8));
    addEntry("update", "a", "2026-03-10T09:00:00.000Z");
    addEntry("update", "a", "2026-03-01T09:00:00.000Z"); // before the oldest day
    Recorder<QList<ActivityTimelinePoint>> activity(statistics->watchActivityTimeline(Period::day));
    Recorder<QList<CumulativeCountPoint>> growth(statistics->watchCumulativeItemCount(Period::day));
    const auto before = activity.waitFor(1);
    EXPECT_EQ(before.last().date, local(2026, 3, 10));
    // No creation entry was added to the change log, so the created ids come from the item rows
    // and the modified ones from the log.
    EXPECT_EQ(before.last().createdItemIds, QStringList{"a"});
    EXPECT_EQ(before.last().modifiedItemIds, QStringList{"a"});
    EXPECT_EQ(growth.waitFor(1).last().date, local(2026, 3, 10));

    clock->set(local(2026, 3, 11, 0, 1));
    // Created on 11 March, after the activity's last day. It triggers a new activity value but
    // appears only in the growth, whose last point then counts 2.
    addItem("b", local(2026, 3, 11, 0, 0, 30));
    const auto after = activity.waitFor(2);
    EXPECT_EQ(after.first().date, local(2026, 3, 4));
    EXPECT_EQ(after.last().date, local(2026, 3, 10));
    EXPECT_EQ(after.last().createdItemIds, QStringList{"a"});
    const auto grown = growth.waitFor(2);
    EXPECT_EQ(grown.last().date, local(2026, 3, 11));
    EXPECT_EQ(grown.last().cumulativeCount, 2);
    EXPECT_EQ(grown[5].itemIds, QStringList{"a"});
}

// Sublocations count as locations of their own: Home, Kitchen and Garage make 3. The pieces are 1
// + 5 + 0 = 6, so an item with count 0 is still one of the 3 items.
TEST_F(StatisticsRepositoryTest, TheSummaryAndThePrintingChartReadTheSameItems)
{
    addLabel("home", "location", "Home");
    addLabel("kitchen", "location", "Kitchen", "home");
    addLabel("garage", "location", "Garage", "home");
    addLabel("tools", "type", "Tools");
    addItem("a", local(2026, 1, 1), {{"count", 1}, {"lastPrintedAt", storedDate(local(2026, 3, 10))}});
    addItem("b", local(2026, 1, 2), {{"count", 5}});
    addItem("c", local(2026, 1, 3), {{"count", 0}, {"instancesType", "shared"}, {"lastPrintedAt", storedDate(local(2026, 3, 9, 23, 59, 59))}});
    Recorder<DashboardStats> summary(statistics->watchDashboardStats());
    Recorder<QList<PrintingTimelinePoint>> printing(statistics->watchPrintingTimeline(local(2026, 3, 10)));
    EXPECT_EQ(summary.waitFor(1), (DashboardStats{.totalItems = 3, .totalCount = 6, .locationCount = 3, .typeCount = 1}));
    // Items a and c were printed one second apart, on either side of midnight, and b never was.
    // Each of the three falls into a bucket of its own.
    EXPECT_EQ(counts(printing.waitFor(1)), (QList<qint64>{1, 1, 1, 0, 0, 0, 0}));
}

// The item "bad" has unreadable creation and expiration dates. It must vanish from the charts
// built on those dates, stay in the others, and cause no stream error.
TEST_F(StatisticsRepositoryTest, ARowWithAnUnreadableDateIsLeftOutOnlyWhereThatDateIsNeeded)
{
    clock->set(local(2026, 3, 10, 12));
    addItem("good", local(2026, 3, 1), {{"expirationDate", storedDate(local(2026, 3, 12))}});
    // As a synced row from another device can arrive: unchecked texts in date columns.
    addItem("bad", local(2026, 3, 1), {{"createdAt", "not a date"}, {"expirationDate", "soon"}, {"count", 7}});
    addEntry("update", "good", "2026-03-09T10:00:00.000Z", "u1", "Ann");
    addEntry("update", "bad", "2026-03-09 at noon", "u1", "Ann");

    // Adds up the buckets of a chart, which gives the number of items it placed, whichever buckets
    // they are in.
    const auto sum = [](const auto &points) {
        qint64 total = 0;
        for (const qint64 n : counts(points))
            total += n;
        return total;
    };
    Recorder<DashboardStats> summary(statistics->watchDashboardStats());
    Recorder<QList<StockLevelDistributionPoint>> stock(statistics->watchStockLevelDistribution());
    Recorder<QList<ItemAgeDistributionPoint>> age(statistics->watchItemAgeDistribution());
    Recorder<QList<ExpirationTimelinePoint>> expiration(statistics->watchExpirationTimeline());
    Recorder<QList<VerificationTimelinePoint>> verification(statistics->watchVerificationTimeline());
    Recorder<QList<CumulativeCountPoint>> growth(statistics->watchCumulativeItemCount(Period::month));
    Recorder<QList<UserActivityStats>> users(
        statistics->watchUserActivityStats({ChangelogModificationType::update}, TimeRange::current(Period::month, *clock)));

    // The summary, stock and verification charts use neither broken date, so both items count. Age
    // and expiration each keep just the good one.
    EXPECT_EQ(summary.waitFor(1).totalItems, 2);
    EXPECT_EQ(sum(stock.waitFor(1)), 2);
    EXPECT_EQ(sum(verification.waitFor(1)), 2);
    EXPECT_EQ(sum(age.waitFor(1)), 1);
    EXPECT_EQ(sum(expiration.waitFor(1)), 1);
    EXPECT_EQ(growth.waitFor(1).last().itemIds, QStringList{"good"});
    ASSERT_EQ(users.waitFor(1).size(), 1);
    // The user stays listed with 1, because one of the two entries has a readable date.
    EXPECT_EQ(users.values.last().first().totalActivity, 1);
    // The error lists have the same type whatever the recorder's value type is, so their addresses
    // fit in one list.
    for (const auto *errors : {&summary.errors, &age.errors, &expiration.errors, &growth.errors})
        EXPECT_TRUE(errors->isEmpty());
    EXPECT_TRUE(users.errors.isEmpty());

    // Read again after a change: each bad row is still logged once.
    sql("UPDATE items SET count = 3 WHERE id = 'good'");
    EXPECT_EQ(sum(stock.waitFor(2)), 2);
    EXPECT_EQ(loggedCount("Statistics: item bad has an unreadable date"), 1);
    // e2 is the id addEntry gave the second entry of this test.
    EXPECT_EQ(loggedCount("Statistics: change entry e2 has an unreadable date"), 1);
}

// Needs no database, so it is a plain TEST with two controllers fed by hand.
TEST(CombineLatestOnMainThreadTest, DeliversOnceEveryInputHasThenOnEachNewValue)
{
    foundation::StreamController<int> numbers;
    foundation::StreamController<QString> words;
    const auto combined = tovrik::combineLatestOnMainThread(
        [](int n, const QString &w) { return w + QString::number(n); }, numbers.stream(), words.stream());
    Recorder<QString> recorder(combined);
    numbers.add(1);
    numbers.add(2);
    // Gives a wrongly early value the chance to arrive before the list is checked for being empty.
    testsupport::drainEvents();
    EXPECT_TRUE(recorder.values.isEmpty());
    words.add("a");
    // Of the numbers sent before the first word, just the latest is used: 2 gives "a2", and there
    // is no "a1".
    EXPECT_EQ(recorder.waitFor(1), "a2");
    numbers.add(3);
    EXPECT_EQ(recorder.waitFor(2), "a3");
    words.add("b");
    EXPECT_EQ(recorder.waitFor(3), "b3");

    // An error is passed on but does not end the combined stream, which still delivers afterwards.
    numbers.addError(std::make_exception_ptr(std::runtime_error("broken")));
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return recorder.errors.size() == 1; }));
    numbers.close();
    testsupport::drainEvents();
    EXPECT_FALSE(recorder.done);
    words.add("c");
    // The closed input keeps its last value, so the new word is combined with 3. The combined
    // stream ends when the second input closes too.
    EXPECT_EQ(recorder.waitFor(4), "c3");
    words.close();
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return recorder.done; }));
}

// Synced mode without a current organisation: every read is one empty list.
class StatisticsWithoutOrganisationTest : public StatisticsFixture {
protected:
    // orgId() stays empty as in the base fixture, so the repositories are built with localOnly
    // false and no organization.
    bool syncEnabled() const override { return true; }
};

// Empty reads must still deliver a value, or the charts would wait forever. Timelines keep their
// seven points with zeros, while the tag and user lists are empty.
TEST_F(StatisticsWithoutOrganisationTest, EveryStatisticIsComputedOverNothing)
{
    Recorder<QList<ExpirationTimelinePoint>> expiration(statistics->watchExpirationTimeline());
    Recorder<LabelDistribution> tags(statistics->watchTagDistribution(CountMode::items));
    Recorder<QList<ActivityTimelinePoint>> activity(statistics->watchActivityTimeline(Period::week));
    Recorder<QList<UserActivityStats>> users(
        statistics->watchUserActivityStats({ChangelogModificationType::create}, TimeRange::current(Period::month, *clock)));
    EXPECT_EQ(counts(expiration.waitFor(1)), QList<qint64>(7, 0));
    EXPECT_TRUE(tags.waitFor(1).points.isEmpty());
    const auto points = activity.waitFor(1);
    ASSERT_EQ(points.size(), 7);
    EXPECT_EQ(points.last().created + points.last().modified, 0);
    EXPECT_TRUE(users.waitFor(1).isEmpty());
    // Shows that the reads were empty for want of an organization, not just because no rows were
    // added. At least one record is enough, as the number of runs is not the point here.
    EXPECT_GE(loggedCount("ItemsLabelsRepository.watchItemFacts: No organizationId (sync mode requires org)"), 1);
}

} // namespace
