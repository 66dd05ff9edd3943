/*
 * Checks the value states behind verification, scanning, printing and the feature tour, and the
 * statuses computed from dates. The state tests build values with designated initializers, then
 * compare derived getters, JSON text and the copies made through copyWith. The status tests pass a
 * FakeClock to the calculation, so results depend on the dates in the tables and not on the day of
 * the run. Table rows run in a loop under a trace that names the failing row, and the dates sit
 * close to month ends, clock changes and level limits.
 */
#include "domain_test_support.h"

#include "tovrik/domain/states/feature_tour_state.h"
#include "tovrik/domain/states/printing_format_state.h"
#include "tovrik/domain/states/resolved_scanned_items.h"
#include "tovrik/domain/states/scanned_items_state.h"
#include "tovrik/domain/states/verification_state.h"
#include "tovrik/domain/status/checkin_status.h"
#include "tovrik/domain/status/expiration_status.h"

#include "foundation/fake_clock.h"

#include <vector>

using namespace tovrik;
using namespace domain_test;
using foundation::FakeClock;

namespace {

// Keeps the order and the duplicates of the texts, which the expectations below rely on: {"C",
// "A", "C"} stays a list of three.
QStringList codes(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

} // namespace

TEST(VerificationStateTest, DerivedValues)
{
    struct Case {
        const char *what;
        VerificationState state;
        QStringList unverified;
        bool active;
        bool complete;
    };
    // The session is active as long as the list to verify has entries, even when all of them are
    // verified. Completion also needs a non-empty list: in the first and last rows nothing is left
    // to verify, yet the run is not complete. No row sets startDatetime, so an active session does
    // not depend on it.
    const std::vector<Case> cases = {
        {"empty record: nothing running", VerificationState{}, {}, false, false},
        {"A verified of A, B", {.allItemIdsToVerify = codes({"A", "B"}), .verifiedItemIds = {QStringLiteral("A")}},
         codes({"B"}), true, false},
        {"all verified", {.allItemIdsToVerify = codes({"A", "B"}), .verifiedItemIds = {QStringLiteral("B"), QStringLiteral("A")}},
         {}, true, true},
        {"duplicates kept in list order", {.allItemIdsToVerify = codes({"C", "A", "C"}), .verifiedItemIds = {QStringLiteral("A")}},
         codes({"C", "C"}), true, false},
        {"every item of the run deleted", {.allItemIdsToVerify = {}, .wasItemsDeleted = true}, {}, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.state.unverifiedItemIds(), c.unverified);
        EXPECT_EQ(c.state.hasActiveSession(), c.active);
        EXPECT_EQ(c.state.isComplete(), c.complete);
    }
}

TEST(VerificationStateTest, JsonWritesSetsAsArraysAndMissingValuesAsNull)
{
    // Comparing the dumped text fixes the order of the keys as well as their values, so reordering
    // the fields in toJson breaks this expectation.
    EXPECT_EQ(VerificationState{}.toJson().dump(),
              R"({"allItemIdsToVerify":[],"verifiedItemIds":[],"unrecognizedItemIds":[],"unspecifiedItemIds":[],)"
              R"("itemsFilter":null,"startDatetime":null,"wasItemsDeleted":false})");
    const VerificationState running{.allItemIdsToVerify = codes({"A", "B"}),
                                    .verifiedItemIds = {QStringLiteral("B"), QStringLiteral("A")},
                                    .unrecognizedItemIds = {QStringLiteral("zz")},
                                    .itemsFilter = ItemsFilter{.showAll = true},
                                    .startDatetime = local(2024, 6, 12, 9, 30)};
    const Json json = running.toJson();
    // The verified codes come out as B, A, the order in which they were put in, and not sorted.
    EXPECT_EQ(json["verifiedItemIds"], Json::array({"B", "A"}));
    EXPECT_EQ(json["unrecognizedItemIds"], Json::array({"zz"}));
    EXPECT_EQ(json["itemsFilter"]["showAll"], true);
    // The local time is written with three fractional digits and without a zone offset.
    EXPECT_EQ(json["startDatetime"], "2024-06-12T09:30:00.000");
    // Copying a run with its filter cleared keeps the rest.
    const VerificationState cleared = running.copyWith({.itemsFilter = std::nullopt});
    // An explicit nullopt passed to copyWith clears the field, while a field left out of the
    // braces keeps its value.
    EXPECT_EQ(cleared.itemsFilter, std::nullopt);
    EXPECT_EQ(cleared.verifiedItemIds, running.verifiedItemIds);
}

TEST(ScannedItemsStateTest, TallyComparesByContentsAndKeepsScanOrderInJson)
{
    const ScannedItemsState empty;
    EXPECT_TRUE(empty.scannedItems.isEmpty());
    EXPECT_EQ(empty.toJson().dump(), R"({"scannedItems":{},"knownExistingItemIds":[]})");

    const ScannedItemsState tally{.scannedItems = {{QStringLiteral("B"), 2}, {QStringLiteral("A"), 1}},
                                  .knownExistingItemIds = {QStringLiteral("B")}};
    // B stays ahead of A because it was entered first; a map sorted by key would write A first and
    // fail here.
    EXPECT_EQ(tally.toJson().dump(), R"({"scannedItems":{"B":2,"A":1},"knownExistingItemIds":["B"]})");
    // The same counts entered in the opposite order still compare equal, so order shows in the
    // output but not in equality. The parentheses around the braced value are required: the
    // preprocessor does not group by braces and would split the macro arguments at the commas.
    EXPECT_EQ(tally, (ScannedItemsState{.scannedItems = {{QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}},
                                        .knownExistingItemIds = {QStringLiteral("B")}}));
    // Only the count of A differs, 2 against 1, so equality has to look at the counts and not just
    // at the codes.
    EXPECT_NE(tally, (ScannedItemsState{.scannedItems = {{QStringLiteral("A"), 2}, {QStringLiteral("B"), 2}},
                                        .knownExistingItemIds = {QStringLiteral("B")}}));
    EXPECT_EQ(tally.toString(), QStringLiteral("ScannedItemsState(scannedItems: {B: 2, A: 1}, knownExistingItemIds: {B})"));

    const ScannedItemWithDetails found{
        .item = ItemWithLabels{.item = sampleItem(), .location = std::nullopt, .type = std::nullopt, .tags = {},
                               .lastModifiedByUserName = std::nullopt, .lastModifiedByUserEmail = std::nullopt},
        .scanCount = 2};
    // Both sides are built separately, so this holds only if the nested item details are compared
    // by value.
    EXPECT_EQ((ResolvedScannedItems{.found = {found}, .unrecognized = codes({"x"})}),
              (ResolvedScannedItems{.found = {found}, .unrecognized = codes({"x"})}));
}

TEST(PrintingFormatStateTest, DefaultsDerivedIdsAndJson)
{
    const PrintingFormatState defaults;
    EXPECT_TRUE(defaults.itemIdsToPrint().isEmpty());
    // Pins the full set of defaults together with the key order; a changed default or a new key
    // has to be reflected in this text.
    EXPECT_EQ(defaults.toJson().dump(),
              R"({"printMode":"labels","tableColumnConfig":{"showDescription":false,"showLocation":true,"showType":true,)"
              R"("showTags":false,"showNoteColumn":true,"showCount":false,"showExpiration":false},"showName":true,)"
              R"("showDescription":false,"showItemId":true,"showExpiration":false,"labelSize":"medium","itemsPerPage":1,)"
              R"("itemsToPrintWithCount":[],"printerType":"pdf"})");

    const PrintingFormatState chosen = defaults.copyWith(
        {.printMode = PrintMode::table,
         .itemsToPrintWithCount = QList<PrintingItemState>{{2, QStringLiteral("x")}, {1, QStringLiteral("y")}},
         .printerType = PrinterType::niimbot});
    // One code comes out per entry, in list order, and the count does not repeat it: x with count
    // 2 appears once.
    EXPECT_EQ(chosen.itemIdsToPrint(), codes({"x", "y"}));
    EXPECT_EQ(chosen.toJson()["itemsToPrintWithCount"], Json::parse(R"([{"count":2,"dbItemId":"x"},{"count":1,"dbItemId":"y"}])"));
    EXPECT_EQ(chosen.toJson()["printerType"], "niimbot");
    EXPECT_EQ(chosen.tableColumnConfig, TableExportColumnConfig{});
    EXPECT_NE(chosen, defaults);
    // Putting the three changed fields back must give the defaults again, which shows that
    // copyWith touched nothing else. The empty list counts as a given value here and replaces the
    // two entries.
    EXPECT_EQ(chosen.copyWith({.printMode = PrintMode::labels, .itemsToPrintWithCount = QList<PrintingItemState>{},
                               .printerType = PrinterType::pdf}),
              defaults);
}

TEST(FeatureTourStateTest, CopyAndJson)
{
    const FeatureTourState start;
    EXPECT_EQ(start.currentStep, FeatureTourStep::notStarted);
    const FeatureTourState demo = start.copyWith({.currentStep = FeatureTourStep::quickCreate, .isInDemoMode = true,
                                                  .demoOrganizationId = QStringLiteral("demo-tour-organization-id")});
    EXPECT_EQ(demo.toJson().dump(), R"({"currentStep":"quickCreate","isInDemoMode":true,"hasCompletedTour":false,)"
                                    R"("wasSkipped":false,"demoOrganizationId":"demo-tour-organization-id"})");
    // The two copies tell apart a field set to nullopt, which is cleared, and a field not
    // mentioned, which keeps the demo organization id.
    EXPECT_EQ(demo.copyWith({.demoOrganizationId = std::nullopt}).demoOrganizationId, std::nullopt);
    EXPECT_EQ(demo.copyWith({.wasSkipped = true}).demoOrganizationId, demo.demoOrganizationId);
    EXPECT_EQ(enumName(FeatureTourStep::completed), QStringLiteral("completed"));
    // The index is the zero-based position in the enumeration, so inserting or moving a step
    // before completed changes it.
    EXPECT_EQ(enumIndex(FeatureTourStep::completed), 8);
    // Unlike enumName, enumText puts the type name and a dot before the value.
    EXPECT_EQ(enumText(InstancesTypeViewMode::condensed), QStringLiteral("InstancesTypeViewMode.condensed"));
    EXPECT_EQ(enumIndex(InstancesTypeViewMode::condensed), 1);
}

TEST(StatusValuesTest, CheckinStatusCountsCalendarMonthsAndCalendarDays)
{
    struct Case {
        DateTime checkin;
        DateTime now;
        // Written as level, calendar months, calendar days; comparing the whole value checks the
        // three together.
        CheckinStatus expected;
    };
    using L = CheckinLevel;
    // A month counts once its day of the month is reached: 31 January to 1 March spans two month
    // numbers, but day 1 is before day 31, so the result is 1. The same rule gives -1 for 20 June
    // read on 12 June. Time of day is ignored: 31 January 18:00 to 28 February 09:00 is 28 days
    // although fewer than 28 full days passed. In these rows the level follows the months: 2 is
    // recent, 3 soon, 6 overdue and 12 critical.
    const std::vector<Case> cases = {
        {local(2024, 1, 31, 18), local(2024, 2, 28, 9), {L::recent, 0, 28}},
        {local(2024, 1, 31, 18), local(2024, 3, 1, 9), {L::recent, 1, 30}},
        // Days are steps of the local calendar date: a span over a clock change counts every date,
        // although the night of the spring change is an hour short and that of the autumn one long.
        {local(2024, 3, 15), local(2024, 6, 14, 12), {L::recent, 2, 91}},
        {local(2024, 3, 15), local(2024, 6, 15, 12), {L::soon, 3, 92}},
        {local(2024, 3, 15), local(2024, 9, 15), {L::overdue, 6, 184}},
        {local(2024, 3, 15), local(2025, 3, 15), {L::critical, 12, 365}},
        {local(2024, 5, 1), local(2024, 5, 31), {L::recent, 0, 30}},
        {local(2024, 3, 31, 10), local(2024, 4, 1, 10), {L::recent, 0, 1}}, // 23 hours from midnight to midnight
        {local(2024, 3, 1), local(2024, 6, 1), {L::soon, 3, 92}},
        {local(2024, 10, 26, 23), local(2024, 10, 27, 1), {L::recent, 0, 1}}, // 25 hours from midnight to midnight
        // A check-in dated after today (another device's clock): negative values, still recent.
        {local(2024, 6, 20), local(2024, 6, 12), {L::recent, -1, -8}},
        {local(2024, 8, 20), local(2024, 6, 12), {L::recent, -3, -69}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.checkin.toText().toStdString() + " read at " + c.now.toText().toStdString());
        EXPECT_EQ(CheckinStatus::fromDate(c.checkin, FakeClock(c.now)), c.expected);
    }
    const FakeClock clock(local(2024, 6, 12));
    // The sample item as it comes has no status, so the result is an empty optional; with a
    // check-in on 1 June, the clock at 12 June gives 11 days.
    EXPECT_EQ(ItemCheckinStatus::checkinStatus(sampleItem(), clock), std::nullopt);
    EXPECT_EQ(ItemCheckinStatus::checkinStatus(sampleItem().copyWith({.lastCheckinDatetime = local(2024, 6, 1)}), clock)->daysSince, 11);
}

TEST(StatusValuesTest, ExpirationStatusAndAgeBuckets)
{
    const FakeClock clock(local(2024, 6, 12, 15, 0));
    struct Case {
        DateTime expiration;
        ExpirationStatus expected;
    };
    using L = ExpirationLevel;
    // Calendar dates decide, not hours: 23:00 on the previous day is -1 although only 16 hours
    // have passed, and 00:01 today still counts as today although the clock shows 15:00. The limit
    // between soon and safe lies between 7 and 8 days.
    for (const Case &c : std::vector<Case>{{local(2024, 6, 11, 23), {L::expired, -1}},
                                           {local(2024, 6, 12, 0, 1), {L::today, 0}},
                                           {local(2024, 6, 12, 23, 59), {L::today, 0}},
                                           {local(2024, 6, 19), {L::soon, 7}},
                                           {local(2024, 6, 20), {L::safe, 8}}}) {
        SCOPED_TRACE(c.expiration.toText().toStdString());
        EXPECT_EQ(ExpirationStatus::fromDate(c.expiration, clock), c.expected);
    }
    // Across the clock changes: the spring night of 23 hours and the autumn one of 25 are one day.
    EXPECT_EQ(ExpirationStatus::fromDate(local(2024, 4, 1), FakeClock(local(2024, 3, 31, 12))), (ExpirationStatus{L::soon, 1}));
    EXPECT_EQ(ExpirationStatus::fromDate(local(2024, 6, 1), FakeClock(local(2024, 3, 1, 8))), (ExpirationStatus{L::safe, 92}));
    EXPECT_EQ(ExpirationStatus::fromDate(local(2024, 10, 28), FakeClock(local(2024, 10, 27, 12))), (ExpirationStatus{L::soon, 1}));
    EXPECT_EQ(ItemExpirationStatus::expirationStatus(sampleItem(), clock), std::nullopt);

    const DateTime now = local(2024, 6, 12, 15, 0);
    // Steps back by elapsed hours, because the age buckets below are measured in elapsed time and
    // not in calendar dates.
    const auto before = [&](std::int64_t hours) { return now.addSeconds(-hours * 3600); };
    using B = ItemAgeBucket;
    // Ages are cut down to whole 24-hour days: 47 hours is one day and stays in oneDay, although
    // it reaches back two calendar dates, while 48 hours moves on to oneWeek. Likewise 30 days and
    // 23 hours is still oneMonth and 31 days is threeMonths. A creation time one hour in the
    // future falls into oneDay.
    const std::vector<std::pair<DateTime, ItemAgeBucket>> ages = {
        {now.addSeconds(3600), B::oneDay},  {before(47), B::oneDay},         {before(48), B::oneWeek},
        {before(30 * 24 + 23), B::oneMonth}, {before(31 * 24), B::threeMonths}, {before(365 * 24), B::oneYear},
        {before(730 * 24), B::twoYears},     {before(731 * 24), B::moreThanTwo},
    };
    for (const auto &[createdAt, bucket] : ages)
        EXPECT_EQ(ItemAgeBucketExtension::fromCreatedAt(createdAt, now), bucket) << createdAt.toText().toStdString();
}
