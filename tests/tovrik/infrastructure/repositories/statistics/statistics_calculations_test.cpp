/*
 * Checks the calculations that turn lists of items, labels and change entries into timelines,
 * distributions and totals. The current time is passed in as a fixed value, so the results do not
 * depend on when the tests run. The bucket tests share a pattern: a table pairs a value with its
 * expected bucket, each row becomes one item whose id is the row's index, and idsIn finds the ids
 * reported for that bucket. The values sit on or one second beside the bucket bounds, which pins
 * down the side a bound belongs to. The later tests cover label distributions, summaries, period
 * bounds and activity, where order and ties matter as well as counts.
 */
#include "tovrik/infrastructure/repositories/statistics_calculations.h"

#include "statistics_test_support.h"

#include <gtest/gtest.h>

using namespace statistics_test;
using foundation::Period;

namespace {

// A fixed length of 86,400 seconds, not a calendar day: added across a clock change it no longer
// lands on the same local time.
constexpr std::int64_t kDaySeconds = 24 * 3600;

// The ids of the point of `bucket`.
template <typename Point, typename Bucket>
QStringList idsIn(const QList<Point> &points, Bucket bucket)
{
    // Returns the first point with the bucket. A missing point records a failure and gives an
    // empty list, so the calling test goes on; an ASSERT could not be used here because it needs a
    // function returning void.
    for (const Point &point : points) {
        if (point.bucket == bucket)
            return point.itemIds;
    }
    ADD_FAILURE() << "no point for " << enumText(bucket).toStdString();
    return {};
}

// Gives the buckets in the order of the points, so that a test can check the sequence and not just
// the contents.
template <typename Point>
QList<decltype(Point::bucket)> bucketsOf(const QList<Point> &points)
{
    QList<decltype(Point::bucket)> buckets;
    for (const Point &point : points)
        buckets.append(point.bucket);
    return buckets;
}

// Each case is one item; the test expects it in the named bucket.
template <typename Bucket>
struct BucketCase {
    const char *what;
    Bucket expected;
};

} // namespace

// With no items the timelines still list all their buckets with a count of zero, while label
// distributions have no points at all.
TEST(StatisticsCalculationsTest, AnEmptyRegisterHasEveryBucketAtZeroAndNoDistributionPoints)
{
    const DateTime now = local(2026, 3, 10, 12);
    const auto expiration = computeExpirationTimeline({}, now);
    EXPECT_EQ(bucketsOf(expiration), (QList<ExpirationBucket>{ExpirationBucket::expired, ExpirationBucket::thisWeek,
                                                               ExpirationBucket::fourteenDays, ExpirationBucket::thisMonth,
                                                               ExpirationBucket::threeMonths, ExpirationBucket::future,
                                                               ExpirationBucket::noExpiration}));
    // The parentheses make seven zeros; braces would make a list of the two values 7 and 0.
    EXPECT_EQ(countsOf(expiration), QList<qint64>(7, 0));
    EXPECT_EQ(countsOf(computeVerificationTimeline({}, now)), QList<qint64>(6, 0));
    EXPECT_EQ(countsOf(computeStockLevelDistribution({})), QList<qint64>(7, 0));
    EXPECT_EQ(countsOf(computeItemAgeDistribution({}, now)), QList<qint64>(8, 0));
    // Printing is measured from a day's start, so midnight is passed here where the other
    // timelines take the time itself.
    const auto printing = computePrintingTimeline({}, now.startOfDay());
    EXPECT_EQ(countsOf(printing), QList<qint64>(7, 0));
    EXPECT_EQ(printing.first().bucket, PrintingBucket::never);

    // The average is 0.0 when there are no points, so nothing may be divided by their number in
    // that case.
    const LabelDistribution none{.points = {}, .maxCount = 0, .avgCount = 0.0, .totalItems = 0};
    EXPECT_EQ(computeLabelDistribution(LabelType::location, CountMode::items, {}, {}), none);
    EXPECT_EQ(computeLabelDistribution(LabelType::tag, CountMode::pieces, {}, {}), none);
    EXPECT_EQ(computeDashboardStats({}, {}), (DashboardStats{0, 0, 0, 0}));
    EXPECT_EQ(computeMissingLabelsStats({}, {}), (MissingLabelsStats{0, 0, 0, 0, {}, {}, {}, {}}));
}

TEST(StatisticsCalculationsTest, ExpirationBucketsCountFixedDaysFromTodayEachBoundInTheLaterBucket)
{
    // Daylight-saving time starts on 29 March 2026: today + 7 days is 1 April 01:00 local.
    const DateTime now = local(2026, 3, 25, 15, 30);
    // The bounds count from midnight, not from 15:30. That is why an item expiring today at 00:00
    // is still in thisWeek, although that moment has passed.
    const DateTime today = local(2026, 3, 25);
    // The clock change shows in the third row. 1 April 00:30 local is 7 × 24 + 0.5 − 1 = 167.5
    // hours after midnight on 25 March, under the 168 of seven fixed days, so it stays in
    // thisWeek. Counting calendar days would put it in fourteenDays.
    const std::pair<std::optional<DateTime>, ExpirationBucket> cases[] = {
        {today.addSeconds(-1), ExpirationBucket::expired},
        {today, ExpirationBucket::thisWeek},
        {local(2026, 4, 1, 0, 30), ExpirationBucket::thisWeek},
        {today.addSeconds(7 * kDaySeconds), ExpirationBucket::fourteenDays},
        {today.addSeconds(14 * kDaySeconds - 1), ExpirationBucket::fourteenDays},
        {today.addSeconds(14 * kDaySeconds), ExpirationBucket::thisMonth},
        {today.addSeconds(30 * kDaySeconds), ExpirationBucket::threeMonths},
        {today.addSeconds(90 * kDaySeconds - 1), ExpirationBucket::threeMonths},
        {today.addSeconds(90 * kDaySeconds), ExpirationBucket::future},
        {std::nullopt, ExpirationBucket::noExpiration},
    };
    QList<ItemFacts> items;
    for (const auto &[expiration, bucket] : cases) {
        // The size before appending is the row's index, so items[i] and cases[i] belong together
        // in the loop below.
        ItemFacts item = facts(QString::number(items.size()));
        item.expirationDate = expiration;
        items.append(item);
    }
    const auto points = computeExpirationTimeline(items, now);
    for (qsizetype i = 0; i < items.size(); ++i)
        EXPECT_TRUE(idsIn(points, cases[i].second).contains(items[i].id)) << "case " << i;
    EXPECT_EQ(idsIn(points, ExpirationBucket::thisWeek), (QStringList{"1", "2"})); // in the items' order
}

// Here the days run back from the exact time, not from midnight, and an item exactly on a bound
// goes to the older bucket.
TEST(StatisticsCalculationsTest, VerificationBucketsCountFixedDaysBackFromNowEachBoundInTheOlderBucket)
{
    const DateTime now = local(2026, 3, 10, 12);
    // Positive seconds move the result towards now: ago(30, 1) is one second short of 30 days and
    // stays in oneMonth, while ago(30) is already in threeMonths.
    const auto ago = [&now](std::int64_t days, std::int64_t seconds = 0) {
        return std::optional<DateTime>(now.addSeconds(-days * kDaySeconds + seconds));
    };
    // A check-in an hour in the future counts as recent, and the last bucket has no lower end:
    // 3000 days still falls in twoYears.
    const std::pair<std::optional<DateTime>, VerificationBucket> cases[] = {
        {std::nullopt, VerificationBucket::never},
        {now.addSeconds(3600), VerificationBucket::oneMonth},
        {ago(30, 1), VerificationBucket::oneMonth},
        {ago(30), VerificationBucket::threeMonths},
        {ago(90), VerificationBucket::sixMonths},
        {ago(180), VerificationBucket::oneYear},
        {ago(365, 1), VerificationBucket::oneYear},
        {ago(365), VerificationBucket::twoYears},
        {ago(3000), VerificationBucket::twoYears},
    };
    QList<ItemFacts> items;
    for (const auto &[checkin, bucket] : cases) {
        ItemFacts item = facts(QString::number(items.size()));
        item.lastCheckinDatetime = checkin;
        items.append(item);
    }
    const auto points = computeVerificationTimeline(items, now);
    for (qsizetype i = 0; i < items.size(); ++i)
        EXPECT_EQ(idsIn(points, cases[i].second).count(items[i].id), 1) << "case " << i;
    // The counts add up to 9, the number of rows, so no item appears in a second bucket.
    EXPECT_EQ(countsOf(points), (QList<qint64>{1, 2, 1, 1, 2, 2}));
}

TEST(StatisticsCalculationsTest, StockLevelsBucketTheCountWhateverTheInstancesType)
{
    // Tests both ends of the closed ranges, such as 6 and 10 for sixToTen. A negative count falls
    // in with zero.
    const std::pair<qint64, StockLevelBucket> cases[] = {
        {-3, StockLevelBucket::zero},          {0, StockLevelBucket::zero},       {1, StockLevelBucket::one},
        {2, StockLevelBucket::twoToFive},      {5, StockLevelBucket::twoToFive},  {6, StockLevelBucket::sixToTen},
        {10, StockLevelBucket::sixToTen},      {11, StockLevelBucket::elevenToThirty}, {30, StockLevelBucket::elevenToThirty},
        {31, StockLevelBucket::thirtyOneToFifty}, {50, StockLevelBucket::thirtyOneToFifty}, {51, StockLevelBucket::fiftyPlus},
    };
    QList<ItemFacts> items;
    for (const auto &[count, bucket] : cases) {
        ItemFacts item = facts(QString::number(items.size()));
        item.count = count;
        // Alternates by row, so shared and independent items both occur and the type must make no
        // difference.
        item.instancesType = items.size() % 2 ? ItemInstancesType::shared : ItemInstancesType::independent;
        items.append(item);
    }
    const auto points = computeStockLevelDistribution(items);
    for (qsizetype i = 0; i < items.size(); ++i)
        EXPECT_TRUE(idsIn(points, cases[i].second).contains(items[i].id)) << "count " << cases[i].first;
    // The counts add up to the 12 rows; a count landing in two buckets would show here.
    EXPECT_EQ(countsOf(points), (QList<qint64>{2, 1, 2, 2, 2, 2, 1}));
}

// An age is cut down to whole days before it is placed in a bucket.
TEST(StatisticsCalculationsTest, ItemAgesCountWholeDaysToNow)
{
    const DateTime now = local(2026, 3, 10, 12);
    // "day" is one second short of two days, so its age is 1 and it stays in oneDay; "twoDays" is
    // exactly 2 and moves on to oneWeek. "future" has a negative age and joins the youngest
    // bucket.
    QList<ItemFacts> items{facts("future", now.addSeconds(kDaySeconds)), facts("day", now.addSeconds(-2 * kDaySeconds + 1)),
                           facts("twoDays", now.addSeconds(-2 * kDaySeconds)), facts("old", now.addSeconds(-731 * kDaySeconds))};
    const auto points = computeItemAgeDistribution(items, now);
    EXPECT_EQ(idsIn(points, ItemAgeBucket::oneDay), (QStringList{"future", "day"}));
    EXPECT_EQ(idsIn(points, ItemAgeBucket::oneWeek), QStringList{"twoDays"});
    EXPECT_EQ(idsIn(points, ItemAgeBucket::moreThanTwo), QStringList{"old"});
}

// The distance is taken from midnight of the reference day, and an item exactly on a bound belongs
// to the older bucket.
TEST(StatisticsCalculationsTest, PrintingBucketsMeasureFromTheReferenceDayNeverFirst)
{
    const DateTime today = local(2026, 3, 10);
    // Measured from midnight, so ago(7, 1) is one second after the bound and still in thisWeek,
    // while ago(7) is in thisMonth.
    const auto ago = [&today](std::int64_t days, std::int64_t seconds = 0) {
        return std::optional<DateTime>(today.addSeconds(-days * kDaySeconds + seconds));
    };
    // Both ends are open: a later date counts as today, and a print from two years before is still
    // in oneYear. One second before midnight is already thisWeek.
    const std::pair<std::optional<DateTime>, PrintingBucket> cases[] = {
        {std::nullopt, PrintingBucket::never},
        {today, PrintingBucket::today},
        {local(2026, 3, 10, 18), PrintingBucket::today},
        {local(2026, 3, 14), PrintingBucket::today}, // later than today, even in the future
        {today.addSeconds(-1), PrintingBucket::thisWeek},
        {ago(7, 1), PrintingBucket::thisWeek},
        {ago(7), PrintingBucket::thisMonth},
        {ago(30), PrintingBucket::threeMonths},
        {ago(90), PrintingBucket::sixMonths},
        {ago(180, 1), PrintingBucket::sixMonths},
        {ago(180), PrintingBucket::oneYear},
        {local(2024, 3, 10), PrintingBucket::oneYear},
    };
    QList<ItemFacts> items;
    for (const auto &[printed, bucket] : cases) {
        ItemFacts item = facts(QString::number(items.size()));
        item.lastPrintedAt = printed;
        // Never printed, whatever its other dates.
        item.lastCheckinDatetime = today;
        item.expirationDate = today;
        items.append(item);
    }
    const auto points = computePrintingTimeline(items, today);
    // The never bucket leads, and the others run from the most recent to the oldest.
    EXPECT_EQ(bucketsOf(points), (QList<PrintingBucket>{PrintingBucket::never, PrintingBucket::today, PrintingBucket::thisWeek,
                                                        PrintingBucket::thisMonth, PrintingBucket::threeMonths,
                                                        PrintingBucket::sixMonths, PrintingBucket::oneYear}));
    for (qsizetype i = 0; i < items.size(); ++i)
        EXPECT_TRUE(idsIn(points, cases[i].second).contains(items[i].id)) << "case " << i;
}

// Unlike the expiration timeline, which keeps the items' order, the ids here are sorted by
// updatedAt.
TEST(StatisticsCalculationsTest, PrintingIdsComeMostRecentlyUpdatedFirst)
{
    const DateTime today = local(2026, 3, 10);
    QList<ItemFacts> items{facts("a"), facts("b"), facts("c")};
    // "a" and "c" share a date, so they keep their input order behind the newer "b".
    items[0].updatedAt = local(2026, 3, 1);
    items[1].updatedAt = local(2026, 3, 9);
    items[2].updatedAt = local(2026, 3, 1);
    EXPECT_EQ(idsIn(computePrintingTimeline(items, today), PrintingBucket::never), (QStringList{"b", "a", "c"}));
}

// Each item counts only for the location it names, not for that location's parents. An id that
// matches no location label counts as having none.
TEST(StatisticsCalculationsTest, LocationDistributionCountsDirectItemsOrPiecesAndTheItemsWithoutALocation)
{
    const QList<Label> labels{label("garage", LabelType::location, "Garage"), label("home", LabelType::location, "Home"),
                              label("kitchen", LabelType::location, "Kitchen", QString("home")),
                              label("red", LabelType::tag, "Red")};
    QList<ItemFacts> items;
    // The defaults make an independent item with a count of 1, so only the rows that matter for
    // pieces spell out more.
    const auto add = [&items](const QString &id, const std::optional<QString> &location, ItemInstancesType type = ItemInstancesType::independent,
                              qint64 count = 1) {
        ItemFacts item = facts(id);
        item.locationId = location;
        item.instancesType = type;
        item.count = count;
        items.append(item);
    };
    add("g1", QString("garage"));
    add("k1", QString("kitchen"), ItemInstancesType::independent, 7); // independent: one piece whatever its count
    add("g2", QString("garage"));
    add("s1", QString("garage"), ItemInstancesType::shared, 10);
    add("n1", std::nullopt);
    add("g3", QString("garage"));
    add("x1", QString("deleted-label")); // names no label
    add("t1", QString("red"));           // names a tag, not a location

    // Garage has g1, g2, s1 and g3; three items have no valid location; Kitchen has k1. That makes
    // 4 + 3 + 1 = 8.
    const LabelDistribution byItems = computeLabelDistribution(LabelType::location, CountMode::items, labels, items);
    ASSERT_EQ(byItems.points.size(), 3); // Home only holds Kitchen: no point of its own
    EXPECT_EQ(byItems.points[0], (LabelDistributionPoint{.id = "garage", .name = "Garage", .count = 4, .itemIds = {"g1", "g2", "s1", "g3"},
                                                        .iconCode = 0xE316, .iconBackgroundColor = QString("#ff2196f3")}));
    // The group without a location is ranked by its count like the others, so with 3 items it
    // stands before Kitchen with 1.
    EXPECT_EQ(byItems.points[1], (LabelDistributionPoint{.id = "no_location", .name = "No location", .count = 3,
                                                        .itemIds = {"n1", "x1", "t1"}, .iconCode = std::nullopt,
                                                        .iconBackgroundColor = std::nullopt}));
    EXPECT_EQ(byItems.points[2].id, "kitchen");
    EXPECT_EQ(byItems.maxCount, 4);
    EXPECT_EQ(byItems.totalItems, 8);
    // The average is taken over the three points present; Home, which has no items of its own,
    // does not lower it.
    EXPECT_NEAR(byItems.avgCount, 8.0 / 3.0, 1e-9);

    // In pieces a shared item counts with its number: Garage has 1 + 1 + 10 + 1 = 13. Kitchen
    // stays at 1 despite the stored 7, so the total is 13 + 3 + 1 = 17.
    const LabelDistribution byPieces = computeLabelDistribution(LabelType::location, CountMode::pieces, labels, items);
    EXPECT_EQ(byPieces.points[0].count, 13);
    // The mode changes only the count; the ids are the same items as before.
    EXPECT_EQ(byPieces.points[0].itemIds, (QStringList{"g1", "g2", "s1", "g3"}));
    EXPECT_EQ(byPieces.totalItems, 17);
}

// Points are sorted by count first. The name order decides only between equal counts, and there
// the group without a type goes last.
TEST(StatisticsCalculationsTest, EqualCountsKeepNameOrderWithTheItemsWithoutATypeLast)
{
    // Listed by name within the type labels, with ids that would sort the other way round, so
    // sorting ties by id would fail.
    const QList<Label> labels{label("t2", LabelType::type, "Alpha"), label("t1", LabelType::type, "Beta"),
                              label("l1", LabelType::location, "Aardvark")};
    QList<ItemFacts> items{facts("a"), facts("b"), facts("c"), facts("d")};
    items[0].typeId = QString("t1");
    items[1].typeId = QString("t2");
    items[3].typeId = QString("l1"); // a location's id: no type
    const LabelDistribution distribution = computeLabelDistribution(LabelType::type, CountMode::items, labels, items);
    QStringList order;
    for (const auto &point : distribution.points)
        order.append(point.id);
    // "c" has no type and "d" names a location, so no_type has 2 and leads, followed by Alpha and
    // Beta with 1 each.
    EXPECT_EQ(order, (QStringList{"no_type", "t2", "t1"}));
    EXPECT_EQ(distribution.points[0].name, "No type");
    EXPECT_EQ(distribution.points[0].itemIds, (QStringList{"c", "d"}));

    // Now "t1" holds a and d, while "t2" and no_type tie at 1; the tie puts no_type behind the
    // real type.
    items[3].typeId = QString("t1");
    QStringList tied;
    for (const auto &point : computeLabelDistribution(LabelType::type, CountMode::items, labels, items).points)
        tied.append(point.id);
    EXPECT_EQ(tied, (QStringList{"t1", "t2", "no_type"}));
    // The same with the two types swapped, so the lead comes from the count and not from the
    // label's position.
    items[3].typeId = QString("t2");
    tied.clear();
    for (const auto &point : computeLabelDistribution(LabelType::type, CountMode::items, labels, items).points)
        tied.append(point.id);
    EXPECT_EQ(tied, (QStringList{"t2", "t1", "no_type"}));
}

// An item can count under several tags, so the total is a sum over tags and may differ from the
// number of items.
TEST(StatisticsCalculationsTest, TagDistributionCountsEachExistingTagOfAnItemOnce)
{
    const QList<Label> labels{label("blue", LabelType::tag, "Blue"), label("home", LabelType::location, "Home"),
                              label("red", LabelType::tag, "Red"), label("white", LabelType::tag, "White")};
    QList<ItemFacts> items{facts("a1"), facts("a2"), facts("a3")};
    items[0].tagIds = {"red", "blue"};
    items[1].instancesType = ItemInstancesType::shared;
    items[1].count = 5;
    // A repeated link must not count twice; the expected ids for Blue hold "a2" once.
    items[1].tagIds = {"blue", "blue"};  // linked twice
    items[2].tagIds = {"gone", "home"}; // no such label; a location
    const LabelDistribution byItems = computeLabelDistribution(LabelType::tag, CountMode::items, labels, items);
    ASSERT_EQ(byItems.points.size(), 2); // no point for White, nor for the items without tags
    EXPECT_EQ(byItems.points[0].id, "blue");
    EXPECT_EQ(byItems.points[0].itemIds, (QStringList{"a1", "a2"}));
    EXPECT_EQ(byItems.points[1].itemIds, QStringList{"a1"});
    EXPECT_EQ(byItems.totalItems, 3); // a1 counts for both of its tags
    // Blue has one piece from a1 and five from the shared a2; counting the doubled link twice
    // would give 11.
    EXPECT_EQ(computeLabelDistribution(LabelType::tag, CountMode::pieces, labels, items).points[0].count, 6);
}

// A reference counts as present only if the label exists and has the type that the field calls
// for.
TEST(StatisticsCalculationsTest, MissingLabelsCountOnlyExistingLabelsOfTheRightType)
{
    const QList<Label> labels{label("home", LabelType::location, "Home"), label("tools", LabelType::type, "Tools"),
                              label("red", LabelType::tag, "Red")};
    // "none" gets neither labels nor tags below, and "ghost" gets only ids that do not count, so
    // both must end up with the same result.
    QList<ItemFacts> items{facts("full"), facts("noLocation"), facts("noType"), facts("noTags"), facts("none"), facts("ghost")};
    // A null pointer stands for no label and becomes an empty optional.
    const auto set = [&items](int i, const char *location, const char *type) {
        items[i].locationId = location ? std::optional<QString>(location) : std::nullopt;
        items[i].typeId = type ? std::optional<QString>(type) : std::nullopt;
    };
    set(0, "home", "tools");
    set(1, nullptr, "tools");
    set(2, "home", nullptr);
    set(3, "home", "tools");
    set(5, "deleted", "home");
    for (int i : {0, 1, 2})
        items[i].tagIds = {"red"};
    // One id that matches no label and one that belongs to a type: neither is a tag.
    items[5].tagIds = {"deleted", "tools"};
    // The groups overlap: "none" and "ghost" lack all three, so they are counted in each of the
    // single groups and again under missingAll.
    EXPECT_EQ(computeMissingLabelsStats(items, labels),
              (MissingLabelsStats{.missingLocationCount = 3, .missingTypeCount = 3, .missingTagsCount = 3, .missingAllCount = 2,
                                  .missingLocationItemIds = {"noLocation", "none", "ghost"},
                                  .missingTypeItemIds = {"noType", "none", "ghost"},
                                  .missingTagsItemIds = {"noTags", "none", "ghost"}, .missingAllItemIds = {"none", "ghost"}}));
}

// Locations are counted with their children, giving 3 for a root and its two children; the tag
// adds to neither label count.
TEST(StatisticsCalculationsTest, SummaryCountsItemsPiecesAndWholeTrees)
{
    QList<ItemFacts> items{facts("a"), facts("b"), facts("c")};
    items[0].count = 1;
    items[1].count = 5;
    items[2].count = 0;
    const QList<Label> labels{label("root", LabelType::location, "Root"), label("c1", LabelType::location, "C1", QString("root")),
                              label("c2", LabelType::location, "C2", QString("root")), label("t", LabelType::type, "T"),
                              label("g", LabelType::tag, "G")};
    // The pieces are the sum of the counts, 1 + 5 + 0 = 6, so an item with a count of zero still
    // raises totalItems.
    EXPECT_EQ(computeDashboardStats(items, labels), (DashboardStats{.totalItems = 3, .totalCount = 6, .locationCount = 3, .typeCount = 1}));
    ItemFacts shared = facts("s");
    shared.instancesType = ItemInstancesType::shared;
    shared.count = 12;
    items.append(shared);
    // The shared item adds one item and its full 12 pieces, 6 + 12 = 18.
    EXPECT_EQ(computeDashboardStats(items, labels), (DashboardStats{4, 18, 3, 1}));
}

// Bounds must be found by calendar date: stepping back in blocks of 24 hours would drift an hour
// off midnight at each clock change.
TEST(StatisticsCalculationsTest, PeriodsStartAtLocalMidnightsAcrossDaylightSavingChanges)
{
    // Copies the bounds into a list so that they can be compared as a whole.
    const auto dates = [](Period period, const DateTime &now) {
        QList<DateTime> result;
        const auto bounds = statisticsPeriodBounds(period, now);
        for (const DateTime &bound : bounds)
            result.append(bound);
        return result;
    };
    // Sunday 6 April 2025: the current week started on Monday 31 March; daylight-saving time
    // began on Sunday 30 March, and the week before is still dated Monday 24 March 00:00.
    EXPECT_EQ(dates(Period::week, local(2025, 4, 6, 23, 59)),
              (QList<DateTime>{local(2025, 2, 17), local(2025, 2, 24), local(2025, 3, 3), local(2025, 3, 10), local(2025, 3, 17),
                               local(2025, 3, 24), local(2025, 3, 31), local(2025, 4, 7)}));
    // Eight bounds enclose seven days: each is the start of a day, and the last one, 29 October,
    // is the end of the current day.
    EXPECT_EQ(dates(Period::day, local(2025, 10, 28, 8)),
              (QList<DateTime>{local(2025, 10, 22), local(2025, 10, 23), local(2025, 10, 24), local(2025, 10, 25), local(2025, 10, 26),
                               local(2025, 10, 27), local(2025, 10, 28), local(2025, 10, 29)}));
    // February, six months back: August of the year before.
    EXPECT_EQ(dates(Period::month, local(2026, 2, 15)).first(), local(2025, 8, 1));
    // The last bound is the start of the next month, which closes the current, unfinished one.
    EXPECT_EQ(dates(Period::month, local(2026, 2, 15)).last(), local(2026, 3, 1));
    // Six years before 2026, so the current year is again the seventh period.
    EXPECT_EQ(dates(Period::year, local(2026, 2, 15)).first(), local(2020, 1, 1));
}

// Creations are taken from the items' own dates, the other activities from the change entries.
TEST(StatisticsCalculationsTest, ActivityCountsCreatedItemsAndItemEntriesPerPeriod)
{
    const DateTime now = local(2025, 4, 2, 10); // Wednesday; weeks from Monday 24 February to Monday 31 March
    const DateTime lastWeek = local(2025, 3, 24);
    // "edge" is created exactly at the start of a week and belongs to it; "before" is a second
    // earlier and falls in the previous one. "old" lies before the oldest week and must be left
    // out, not added to the first point.
    const QList<ItemFacts> items{facts("new", local(2025, 4, 1)), facts("edge", lastWeek), facts("before", lastWeek.addSeconds(-1)),
                                 facts("old", local(2024, 1, 1))};
    // Newest first, which is the order the ids are expected in. The entry for a label shares its
    // time with two item updates but must not be counted.
    const QList<ChangelogFacts> entries{
        entry(ChangelogModificationType::update, "a", local(2025, 4, 2, 9)),
        entry(ChangelogModificationType::printing, "", local(2025, 4, 1)),
        entry(ChangelogModificationType::create, "new", local(2025, 4, 1)),
        entry(ChangelogModificationType::update, "b", local(2025, 3, 31)),
        entry(ChangelogModificationType::update, "a", local(2025, 3, 31)),
        ChangelogFacts{ChangelogElementType::label, "l", ChangelogModificationType::update, std::nullopt, std::nullopt, local(2025, 3, 31)},
        entry(ChangelogModificationType::verification, "c", lastWeek),
        entry(ChangelogModificationType::delete_, "d", lastWeek.addSeconds(-1)),
        entry(ChangelogModificationType::update, "e", local(2025, 2, 1)), // before the oldest period
    };
    const auto points = computeActivityTimeline(Period::week, now, items, entries);
    ASSERT_EQ(points.size(), 7);
    EXPECT_EQ(points[5].date, lastWeek);
    EXPECT_EQ(points[5].date.hour(), 0);
    const ActivityTimelinePoint &current = points[6];
    EXPECT_EQ(current.date, local(2025, 3, 31));
    // The create entry for "new" does not add it a second time; "edge" and "before" are counted
    // below without any such entry.
    EXPECT_EQ(current.createdItemIds, QStringList{"new"});
    EXPECT_EQ(current.modifiedItemIds, (QStringList{"a", "b", "a"})); // one per entry, newest first
    // A printing entry without an element id is still counted, with the empty id in the list.
    EXPECT_EQ(current.printedItemIds, QStringList{""});
    EXPECT_EQ((std::tuple{current.created, current.modified, current.deleted, current.verified, current.printed}), (std::tuple{1, 3, 0, 0, 1}));
    EXPECT_EQ(points[5].createdItemIds, QStringList{"edge"});
    EXPECT_EQ(points[5].verifiedItemIds, QStringList{"c"});
    EXPECT_EQ(points[4].createdItemIds, QStringList{"before"});
    EXPECT_EQ(points[4].deletedItemIds, QStringList{"d"});
    // The update of "e" on 1 February would show up in the first point if older entries were moved
    // into the oldest period.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(points[i].created + points[i].modified, 0) << i;
}

// Each point counts everything created before its period ends, including items older than the
// first period.
TEST(StatisticsCalculationsTest, CumulativeCountsTheItemsCreatedBeforeEachPeriodEnds)
{
    const DateTime now = local(2026, 3, 10, 12);
    // "edge" is created at midnight on 9 March, the very moment 8 March ends, so it first counts
    // on the 9th.
    const QList<ItemFacts> items{facts("today", local(2026, 3, 10, 1)), facts("edge", local(2026, 3, 9)),
                                 facts("week", local(2026, 3, 4)), facts("old", local(2020, 1, 1))};
    const auto points = computeCumulativeItemCount(Period::day, now, items);
    ASSERT_EQ(points.size(), 7);
    EXPECT_EQ(points.first().date, local(2026, 3, 4));
    QList<qint64> counts;
    for (const auto &point : points)
        counts.append(point.cumulativeCount);
    // The first day already has "week" and "old", which makes 2; "edge" raises it to 3 on 9 March
    // and "today" to 4 on the 10th.
    EXPECT_EQ(counts, (QList<qint64>{2, 2, 2, 2, 2, 3, 4}));
    EXPECT_EQ(points[5].itemIds, (QStringList{"edge", "week", "old"}));
}

// The chosen types decide what is counted, not who is listed: users with no matching entries
// remain, with zeros.
TEST(StatisticsCalculationsTest, UserActivityTalliesTheChosenTypesPerUserMostActiveFirst)
{
    const DateTime t = local(2026, 3, 10);
    using Type = ChangelogModificationType;
    // An entry without a user is gathered under "unknown", while an empty user id remains a user
    // of its own.
    const QList<ChangelogFacts> entries{
        entry(Type::update, "x", t, QString("u3"), QString("Cyril")),
        entry(Type::create, "x", t, QString("u2"), std::nullopt),
        entry(Type::create, "x", t, std::nullopt, QString("Ghost")),
        entry(Type::create, "x", t, QString("u1"), QString("Ann N.")),
        entry(Type::create, "x", t, QString("u1"), QString("Ann")),
        entry(Type::update, "x", t, QString("u2"), QString("Bob")),
        entry(Type::create, "x", t, QString(""), QString("Nobody")),
        entry(Type::printing, "", t, QString("u1"), QString("Ann")),
    };
    // The name comes from a user's first entry in the list: u1 stays "Ann N." although a later
    // entry says "Ann", and u2 stays unnamed although "Bob" follows. Equal totals keep the order
    // of first appearance.
    const auto creations = computeUserActivityStats({Type::create}, entries);
    const QList<UserActivityStats> expected{
        {"u1", "Ann N.", 2, 0, 0, 0, 2},
        {"u2", "", 1, 0, 0, 0, 1},
        {"unknown", "Ghost", 1, 0, 0, 0, 1},
        {"", "Nobody", 1, 0, 0, 0, 1},
        {"u3", "Cyril", 0, 0, 0, 0, 0}, // listed without counted entries, after every user with some
    };
    EXPECT_EQ(creations, expected);

    // Three users now tie at one entry each and again follow their first appearance: u3, u2, u1.
    const auto withPrinting = computeUserActivityStats({Type::printing, Type::update}, entries);
    // Printing entries reach only the total.
    EXPECT_EQ(withPrinting[0], (UserActivityStats{"u3", "Cyril", 0, 1, 0, 0, 1}));
    // The counted update is the entry that says "Bob", yet the name is still empty, so it comes
    // from the first entry even when that entry's type is not counted.
    EXPECT_EQ(withPrinting[1], (UserActivityStats{"u2", "", 0, 1, 0, 0, 1}));
    EXPECT_EQ(withPrinting[2], (UserActivityStats{"u1", "Ann N.", 0, 0, 0, 0, 1}));
}

// The cut to ten has to come after sorting by activity, not by the order in which users appear.
TEST(StatisticsCalculationsTest, UserActivityKeepsTheTenMostActiveOfElevenUsers)
{
    QList<ChangelogFacts> entries;
    // User 5 gets 1 entry and the others 2 + user, from 2 for u0 up to 12 for u10. The least
    // active user sits in the middle, so dropping the first or last one met would fail.
    for (int user = 0; user < 11; ++user) {
        // user 5 makes one entry, every other user more.
        const int made = user == 5 ? 1 : 2 + user;
        for (int i = 0; i < made; ++i)
            entries.append(entry(ChangelogModificationType::create, "x", local(2026, 3, 10), QString("u%1").arg(user)));
    }
    const auto stats = computeUserActivityStats({ChangelogModificationType::create}, entries);
    ASSERT_EQ(stats.size(), 10);
    EXPECT_EQ(stats.first().userId, "u10");
    EXPECT_EQ(stats.first().totalActivity, 12);
    EXPECT_TRUE(std::none_of(stats.begin(), stats.end(), [](const UserActivityStats &s) { return s.userId == "u5"; }));
}
