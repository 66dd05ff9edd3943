/*
 * Pins down the statistics records as plain values: equality and hashing, the exact text each one
 * prints, the order of the bucket enumerations, and two computed results. The computed ones are
 * the label distribution, which sorts its points and derives its totals, and the date boundary,
 * which reduces a moment to local midnight. Every test builds its own records, so they can run in
 * any order. The printed texts are compared character by character, so renaming or reordering a
 * printed field breaks them.
 */
#include "tovrik/domain/statistics/activity_timeline_point.h"
#include "tovrik/domain/statistics/bucket_points.h"
#include "tovrik/domain/statistics/dashboard_stats.h"
#include "tovrik/domain/statistics/date_boundaries.h"
#include "tovrik/domain/statistics/label_distribution.h"
#include "tovrik/domain/statistics/missing_labels_stats.h"
#include "tovrik/domain/statistics/user_activity_stats.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace tovrik;
using foundation::DateTime;

namespace {

// The count is passed apart from the ids because the two need not agree: in pieces mode a point
// can count 10 with only two ids. The name is the id in upper case, and both icon fields are set,
// so a test of absent icons has to build its point by hand.
LabelDistributionPoint point(const QString &id, qint64 count, const QStringList &itemIds)
{
    return LabelDistributionPoint{.id = id, .name = id.toUpper(), .count = count, .itemIds = itemIds,
                                  .iconCode = 0xE1A0, .iconBackgroundColor = QStringLiteral("#FF2196F3")};
}

} // namespace

TEST(StatisticsRecordsTest, BucketPointsAreValuesWithTheirIdsInOrder)
{
    // The two points differ only in the order of their ids, which is enough to make them unequal.
    const ExpirationTimelinePoint ab{.bucket = ExpirationBucket::expired, .count = 2, .itemIds = {"a", "b"}};
    const ExpirationTimelinePoint ba{.bucket = ExpirationBucket::expired, .count = 2, .itemIds = {"b", "a"}};
    // Initialising by position also fixes the field order: bucket, count, ids.
    EXPECT_EQ(ab, (ExpirationTimelinePoint{ExpirationBucket::expired, 2, {"a", "b"}}));
    EXPECT_NE(ab, ba);
    // Equal values must hash alike even when built separately. Nothing is asked of the hashes of
    // ab and ba, since unequal values may collide.
    EXPECT_EQ(qHash(ab), qHash(ExpirationTimelinePoint{ExpirationBucket::expired, 2, {"a", "b"}}));
    // Three entries go in; the second ab is dropped as a duplicate and ba stays, which leaves 2.
    EXPECT_EQ(QSet<ExpirationTimelinePoint>({ab, ba, ab}).size(), 2);

    // Ids are printed without quotes, and the bucket carries its enumeration name but no
    // namespace.
    EXPECT_EQ(ab.toString(), "ExpirationTimelinePoint(bucket: ExpirationBucket.expired, count: 2, itemIds: [a, b])");
    EXPECT_EQ((PrintingTimelinePoint{PrintingBucket::never, 0, {}}).toString(),
              "PrintingTimelinePoint(bucket: PrintingBucket.never, count: 0, itemIds: [])");
    EXPECT_EQ((StockLevelDistributionPoint{StockLevelBucket::twoToFive, 1, {"x"}}).toString(),
              "StockLevelDistributionPoint(bucket: StockLevelBucket.twoToFive, count: 1, itemIds: [x])");
    EXPECT_EQ((ItemAgeDistributionPoint{ItemAgeBucket::moreThanTwo, 1, {"x"}}).toString(),
              "ItemAgeDistributionPoint(bucket: ItemAgeBucket.moreThanTwo, count: 1, itemIds: [x])");
    EXPECT_EQ((VerificationTimelinePoint{VerificationBucket::twoYears, 1, {"x"}}).toString(),
              "VerificationTimelinePoint(bucket: VerificationBucket.twoYears, count: 1, itemIds: [x])");
}

TEST(StatisticsRecordsTest, BucketEnumerationsKeepTheirDeclarationOrder)
{
    // Indices start at 0. The value called never comes first for verification but at index 6 for
    // printing, so one enumeration's index must not be carried over to another.
    EXPECT_EQ(enumIndex(ExpirationBucket::noExpiration), 6);
    EXPECT_EQ(enumIndex(VerificationBucket::never), 0);
    EXPECT_EQ(enumIndex(PrintingBucket::never), 6);
    // The name is the bare enumerator, while the text puts the enumeration in front of it. The
    // lookup below takes the bare form.
    EXPECT_EQ(enumName(ExpirationBucket::fourteenDays), "fourteenDays");
    EXPECT_EQ(enumText(foundation::Period::week), "Period.week");
    EXPECT_EQ(enumFromName<foundation::Period>(u"year"), foundation::Period::year);
}

TEST(StatisticsRecordsTest, LabelDistributionSortsItsPointsAndSummarises)
{
    // With no points the average is 0.0, so the division by the number of points must not take
    // place for an empty list.
    const LabelDistribution empty = LabelDistribution::fromPoints({});
    EXPECT_EQ(empty, (LabelDistribution{.points = {}, .maxCount = 0, .avgCount = 0.0, .totalItems = 0}));

    // Pieces mode: two shared items of 5 pieces count 10 with two ids.
    const LabelDistributionPoint shelf = point("shelf", 10, {"i1", "i2"});
    // Three points share the count 3, so that their order after sorting shows how ties are
    // settled.
    const LabelDistributionPoint box = point("box", 3, {"i3", "i4", "i5"});
    const LabelDistributionPoint attic = point("attic", 3, {"i6", "i7", "i8"});
    const LabelDistributionPoint none{.id = "no_location", .name = "No location", .count = 3, .itemIds = {"i9"},
                                      .iconCode = std::nullopt, .iconBackgroundColor = std::nullopt};
    // The highest count comes first, so shelf moves to the front. The ties at 3 keep their input
    // order: box stays ahead of attic, which sorting by name would reverse.
    const LabelDistribution distribution = LabelDistribution::fromPoints({box, attic, shelf, none});
    ASSERT_EQ(distribution.points, (QList<LabelDistributionPoint>{shelf, box, attic, none}));
    EXPECT_EQ(distribution.maxCount, 10);
    // The total adds up the counts, 10 + 3 + 3 + 3 = 19, and not the ids, of which there are only
    // nine. The average divides that total by the four points, giving 4.75.
    EXPECT_EQ(distribution.totalItems, 19);
    EXPECT_DOUBLE_EQ(distribution.avgCount, 19.0 / 4);

    EXPECT_EQ(none.toString(), "LabelDistributionPoint(id: no_location, name: No location, count: 3, itemIds: [i9], "
                               "iconCode: null, iconBackgroundColor: null)");
    EXPECT_NE(shelf, point("shelf", 10, {"i2", "i1"}));
}

TEST(StatisticsRecordsTest, RecordsPrintTheirFieldsInOrder)
{
    const DateTime monday = DateTime::fromLocalParts(2025, 3, 24);
    // Repeated ids are kept: two modifications of the same item give a count of 2 and the id
    // twice. An empty id is an entry as well, matching the one printing counted here.
    const ActivityTimelinePoint activity{.date = monday, .created = 1, .modified = 2, .deleted = 0, .verified = 0,
                                         .printed = 1, .createdItemIds = {"a"}, .modifiedItemIds = {"a", "a"},
                                         .deletedItemIds = {}, .verifiedItemIds = {}, .printedItemIds = {""}};
    ActivityTimelinePoint twoSessions = activity;
    // Only the id list changes while the count stays 1, so the inequality must come from comparing
    // the lists.
    twoSessions.printedItemIds = {"", ""};
    EXPECT_NE(activity, twoSessions);

    // One empty id prints as [], just like an empty list, so the text cannot tell them apart
    // although equality does. The user record prints a total of 3 beside activities that add up to
    // 1, because it shows the total it was given and does not derive it.
    const std::pair<QString, const char *> forms[] = {
        {activity.toString(),
         "ActivityTimelinePoint(date: 2025-03-24 00:00:00.000, created: 1, modified: 2, deleted: 0, verified: 0, "
         "printed: 1, createdItemIds: [a], modifiedItemIds: [a, a], deletedItemIds: [], verifiedItemIds: [], "
         "printedItemIds: [])"},
        {CumulativeCountPoint{.date = monday, .cumulativeCount = 2, .itemIds = {"a", "b"}}.toString(),
         "CumulativeCountPoint(date: 2025-03-24 00:00:00.000, cumulativeCount: 2, itemIds: [a, b])"},
        {UserActivityStats{.userId = "unknown", .userName = "", .creations = 1, .updates = 0, .deletions = 0,
                           .verifications = 0, .totalActivity = 3}
             .toString(),
         "UserActivityStats(userId: unknown, userName: , creations: 1, updates: 0, deletions: 0, verifications: 0, "
         "totalActivity: 3)"},
        {MissingLabelsStats{.missingLocationCount = 1, .missingTypeCount = 0, .missingTagsCount = 1,
                            .missingAllCount = 0, .missingLocationItemIds = {"a"}, .missingTypeItemIds = {},
                            .missingTagsItemIds = {"a"}, .missingAllItemIds = {}}
             .toString(),
         "MissingLabelsStats(missingLocationCount: 1, missingTypeCount: 0, missingTagsCount: 1, missingAllCount: 0, "
         "missingLocationItemIds: [a], missingTypeItemIds: [], missingTagsItemIds: [a], missingAllItemIds: [])"},
        {DashboardStats{.totalItems = 3, .totalCount = 6, .locationCount = 3, .typeCount = 0}.toString(),
         "DashboardStats(totalItems: 3, totalCount: 6, locationCount: 3, typeCount: 0)"},
    };
    for (const auto &[text, expected] : forms)
        EXPECT_EQ(text, QString::fromUtf8(expected));
}

TEST(StatisticsRecordsTest, DateBoundariesTakeLocalMidnightOfNow)
{
    // Under the European Union's summer time rule this day has only 23 hours. Subtracting 23 h 30
    // min from now would land at 23:00 on the day before, so midnight has to come from the
    // calendar date.
    EXPECT_EQ(DateBoundaries::compute(DateTime::fromLocalParts(2025, 3, 30, 23, 30)).today, DateTime::fromLocalParts(2025, 3, 30));
    // The input is a UTC instant, yet the day is the local one: 22:30 UTC is already 00:30 on the
    // 26th at two hours ahead. The expectation needs a test zone at least 90 minutes ahead of UTC.
    EXPECT_EQ(DateBoundaries::compute(DateTime::fromUtcParts(2025, 10, 25, 22, 30)).today, DateTime::fromLocalParts(2025, 10, 26));
}
