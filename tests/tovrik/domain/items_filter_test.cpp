/*
 * Checks which date and count bounds the presets of an items filter stand for, and the defaults
 * and equality of the labels filter. One table lists the date presets with their expected bounds,
 * expressed through today's midnight, a day-stepping function and the end of yesterday. Three
 * tests run that table with the clock on an ordinary day and on the day after each daylight-saving
 * change, supplying matching instants. Further tests look at single edges: midnight passing while
 * a filter is held, custom bounds that are only partly set, and an upper bound widened to the end
 * of its day.
 */
#include "domain_test_support.h"

#include "tovrik/domain/filters/items_filter.h"
#include "tovrik/domain/filters/labels_filter.h"

#include "foundation/fake_clock.h"

#include <functional>
#include <vector>

using namespace tovrik;
using namespace domain_test;
using foundation::FakeClock;
using Bound = std::optional<DateTime>;
using Getter = std::function<Bound(const ItemsFilter &, const foundation::Clock &)>;

namespace {

// One preset of one date field with the two bounds it gives.
struct PresetCase {
    QString name;
    ItemsFilter filter;
    Getter after;
    Getter before;
    // An empty bound means no limit on that side, and it is compared like any other value, so a
    // preset that sets one bound too many fails.
    Bound expectedAfter;
    Bound expectedBefore;
};

// These wrappers give the ten getters one common signature, so that a single loop can call
// whichever pair a row needs.
const auto expAfter = [](const ItemsFilter &f, const foundation::Clock &c) { return f.effectiveExpiringAfter(c); };
const auto expBefore = [](const ItemsFilter &f, const foundation::Clock &c) { return f.effectiveExpiringBefore(c); };
const auto chkAfter = [](const ItemsFilter &f, const foundation::Clock &c) { return f.effectiveLastCheckinAfter(c); };
const auto chkBefore = [](const ItemsFilter &f, const foundation::Clock &c) { return f.effectiveLastCheckinBefore(c); };
const auto modAfter = [](const ItemsFilter &f, const foundation::Clock &c) { return f.effectiveModifiedAfter(c); };
const auto modBefore = [](const ItemsFilter &f, const foundation::Clock &c) { return f.effectiveModifiedBefore(c); };
const auto creAfter = [](const ItemsFilter &f, const foundation::Clock &c) { return f.effectiveCreatedAfter(c); };
const auto creBefore = [](const ItemsFilter &f, const foundation::Clock &c) { return f.effectiveCreatedBefore(c); };
const auto prnAfter = [](const ItemsFilter &f, const foundation::Clock &c) { return f.effectiveLastPrintedAfter(c); };
const auto prnBefore = [](const ItemsFilter &f, const foundation::Clock &c) { return f.effectiveLastPrintedBefore(c); };

// Custom bounds stored in every filter: presets other than custom must ignore them.
const DateTime storedAfter = local(2020, 1, 1);
// Both stored dates lie in 2020, years before any instant the presets can give in these tests, so
// a preset that wrongly reads a stored bound cannot match by accident.
const DateTime storedBefore = local(2020, 2, 1);

ItemsFilter withStored(ItemsFilter filter)
{
    // The preset fields are not named here, so copyWith leaves the preset under test as it was.
    return filter.copyWith({.expiringBefore = storedBefore, .expiringAfter = storedAfter,
                            .lastCheckinBefore = storedBefore, .lastCheckinAfter = storedAfter,
                            .modifiedBefore = storedBefore, .modifiedAfter = storedAfter,
                            .createdBefore = storedBefore, .createdAfter = storedAfter,
                            .lastPrintedBefore = storedBefore, .lastPrintedAfter = storedAfter});
}

// Every preset of the five date fields at `now`, given today's midnight and the expected
// "N days back/ahead" instants (elapsed 24-hour days) and the end of yesterday.
std::vector<PresetCase> allPresets(DateTime today, std::function<DateTime(int)> days, DateTime endOfYesterday)
{
    std::vector<PresetCase> cases;
    // Every row goes through withStored, which means even the presets without bounds are tested
    // against a filter that has custom ones stored.
    const auto add = [&](QString name, ItemsFilter filter, auto after, auto before, Bound a, Bound b) {
        cases.push_back({std::move(name), withStored(std::move(filter)), after, before, a, b});
    };
    using E = ExpirationFilterPreset;
    add("expiration none", {.expirationPreset = E::none}, expAfter, expBefore, {}, {});
    // Expired has only an upper bound at today's midnight, so something expiring later today is
    // not yet counted as expired by this bound.
    add("expiration expired", {.expirationPreset = E::expired}, expAfter, expBefore, {}, today);
    // Expiration looks ahead, from today to 7 days on, while presets of the same name for past
    // events begin 7 days back and have no upper bound.
    add("expiration thisWeek", {.expirationPreset = E::thisWeek}, expAfter, expBefore, today, days(7));
    add("expiration thisMonth", {.expirationPreset = E::thisMonth}, expAfter, expBefore, today, days(30));
    add("expiration custom", {.expirationPreset = E::custom}, expAfter, expBefore, storedAfter, storedBefore);

    using V = VerificationFilterPreset;
    add("verification none", {.verificationPreset = V::none}, chkAfter, chkBefore, {}, {});
    // Gives no bounds, just like none; the difference between the two presets cannot be seen
    // through these getters.
    add("verification unverified", {.verificationPreset = V::unverified}, chkAfter, chkBefore, {}, {});
    add("verifiedToday", {.verificationPreset = V::verifiedToday}, chkAfter, chkBefore, today, {});
    add("verifiedThisWeek", {.verificationPreset = V::verifiedThisWeek}, chkAfter, chkBefore, days(-7), {});
    add("verifiedThisMonth", {.verificationPreset = V::verifiedThisMonth}, chkAfter, chkBefore, days(-30), {});
    add("verifiedLast3Months", {.verificationPreset = V::verifiedLast3Months}, chkAfter, chkBefore, days(-90), {});
    add("verifiedLast6Months", {.verificationPreset = V::verifiedLast6Months}, chkAfter, chkBefore, days(-180), {});
    add("verifiedLastYear", {.verificationPreset = V::verifiedLastYear}, chkAfter, chkBefore, days(-365), {});
    // The negated presets mirror the ones above: the instant 90 days back that is the lower bound
    // for verifiedLast3Months is the upper bound here, and the lower side stays open.
    add("notVerifiedLast3Months", {.verificationPreset = V::notVerifiedLast3Months}, chkAfter, chkBefore, {}, days(-90));
    add("notVerifiedLast6Months", {.verificationPreset = V::notVerifiedLast6Months}, chkAfter, chkBefore, {}, days(-180));
    add("notVerifiedLastYear", {.verificationPreset = V::notVerifiedLastYear}, chkAfter, chkBefore, {}, days(-365));
    add("verification custom", {.verificationPreset = V::custom}, chkAfter, chkBefore, storedAfter, storedBefore);

    using M = LastModifiedFilterPreset;
    using C = CreatedFilterPreset;
    // Modified and created dates follow the same rules, so each row is used for both. Yesterday is
    // the one preset here with two computed bounds: it starts a 24-hour step before today's
    // midnight but ends at the calendar end of yesterday, which is why that instant is passed in
    // separately.
    const std::vector<std::tuple<const char *, M, C, Bound, Bound>> recent = {
        {"none", M::none, C::none, {}, {}},
        {"today", M::today, C::today, today, {}},
        {"yesterday", M::yesterday, C::yesterday, days(-1), endOfYesterday},
        {"thisWeek", M::thisWeek, C::thisWeek, days(-7), {}},
        {"thisMonth", M::thisMonth, C::thisMonth, days(-30), {}},
        {"last3Months", M::last3Months, C::last3Months, days(-90), {}},
        {"lastYear", M::lastYear, C::lastYear, days(-365), {}},
        {"custom", M::custom, C::custom, storedAfter, storedBefore},
    };
    for (const auto &[name, modified, created, a, b] : recent) {
        add(QStringLiteral("modified ") + QLatin1String(name), {.lastModifiedPreset = modified}, modAfter, modBefore, a, b);
        add(QStringLiteral("created ") + QLatin1String(name), {.createdPreset = created}, creAfter, creBefore, a, b);
    }

    using P = LastPrintedFilterPreset;
    add("printed none", {.lastPrintedPreset = P::none}, prnAfter, prnBefore, {}, {});
    // As with unverified, neither bound is set, so the condition itself is not expressed as a date
    // range.
    add("neverPrinted", {.lastPrintedPreset = P::neverPrinted}, prnAfter, prnBefore, {}, {});
    add("printedToday", {.lastPrintedPreset = P::printedToday}, prnAfter, prnBefore, today, {});
    add("printedThisWeek", {.lastPrintedPreset = P::printedThisWeek}, prnAfter, prnBefore, days(-7), {});
    add("printedThisMonth", {.lastPrintedPreset = P::printedThisMonth}, prnAfter, prnBefore, days(-30), {});
    add("printedLast3Months", {.lastPrintedPreset = P::printedLast3Months}, prnAfter, prnBefore, days(-90), {});
    // Only the upper bound is set, at the instant where printedThisWeek has its lower one.
    add("notPrintedThisWeek", {.lastPrintedPreset = P::notPrintedThisWeek}, prnAfter, prnBefore, {}, days(-7));
    add("notPrintedThisMonth", {.lastPrintedPreset = P::notPrintedThisMonth}, prnAfter, prnBefore, {}, days(-30));
    add("notPrintedLast3Months", {.lastPrintedPreset = P::notPrintedLast3Months}, prnAfter, prnBefore, {}, days(-90));
    add("printed custom", {.lastPrintedPreset = P::custom}, prnAfter, prnBefore, storedAfter, storedBefore);
    return cases;
}

// Reads both bounds of a row with the same clock; the trace carries the preset name because the
// failing line is the same for all rows.
void checkAll(const FakeClock &clock, const std::vector<PresetCase> &cases)
{
    for (const PresetCase &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(c.after(c.filter, clock), c.expectedAfter);
        EXPECT_EQ(c.before(c.filter, clock), c.expectedBefore);
    }
}

} // namespace

TEST(ItemsFilterTest, EveryPresetGivesItsBoundsOnAnOrdinaryDay)
{
    // The clock stands at 15:00 while the expected bounds start from midnight, so the time of day
    // must be dropped before days are counted.
    const FakeClock clock(local(2024, 6, 12, 15, 0));
    const DateTime today = local(2024, 6, 12);
    // Today is captured by value, so the function stays usable after being stored in a
    // std::function.
    const auto days = [today](int n) { return today.addSeconds(n * 86400LL); };
    // 90 days and more back reach winter time: an hour before midnight.
    EXPECT_EQ(days(-30), local(2024, 5, 13));
    // Ninety calendar dates before 12 June is 14 March. Summer time began in between, so 90 times
    // 24 hours ends at 23:00 on 13 March.
    EXPECT_EQ(days(-90), local(2024, 3, 13, 23, 0));
    checkAll(clock, allPresets(today, days, local(2024, 6, 11, 23, 59, 59, 999999)));
}

// Days back and ahead are 24-hour steps of elapsed time, so across a daylight-saving change they
// land an hour off midnight; "yesterday" ends at the last instant of yesterday's calendar date.
TEST(ItemsFilterTest, EveryPresetGivesItsBoundsTheDayAfterClocksGoForward)
{
    const FakeClock clock(local(2024, 4, 1, 10, 0)); // 31 March 2024 had 23 hours in Prague
    const DateTime today = local(2024, 4, 1);
    const auto days = [today](int n) { return today.addSeconds(n * 86400LL); };
    // The 31st was an hour short, so 24 hours back from midnight on 1 April passes over the whole
    // day and one hour more, landing at 23:00 on 30 March.
    EXPECT_EQ(days(-1), local(2024, 3, 30, 23, 0));
    EXPECT_EQ(days(-7), local(2024, 3, 24, 23, 0));
    // The last argument is built from the calendar date and not from a 24-hour step, so the end of
    // yesterday stays at 23:59:59.999999 despite the shift.
    checkAll(clock, allPresets(today, days, local(2024, 3, 31, 23, 59, 59, 999999)));
}

TEST(ItemsFilterTest, EveryPresetGivesItsBoundsTheDayAfterClocksGoBack)
{
    const FakeClock clock(local(2024, 10, 28, 9, 30)); // 27 October 2024 had 25 hours in Prague
    const DateTime today = local(2024, 10, 28);
    const auto days = [today](int n) { return today.addSeconds(n * 86400LL); };
    // The 27th was an hour longer, so 24 hours back from midnight does not reach its beginning and
    // stops at 01:00 on the same date.
    EXPECT_EQ(days(-1), local(2024, 10, 27, 1, 0));
    checkAll(clock, allPresets(today, days, local(2024, 10, 27, 23, 59, 59, 999999)));
}

// The seven steps of 24 hours from 28 March include the short 31 March, so the end lands at 01:00
// on 4 April and not at midnight.
TEST(ItemsFilterTest, ExpiringThisWeekAcrossTheSpringChangeEndsAnHourPastMidnight)
{
    const FakeClock clock(local(2024, 3, 28, 15, 0));
    const ItemsFilter filter{.expirationPreset = ExpirationFilterPreset::thisWeek};
    EXPECT_EQ(filter.effectiveExpiringAfter(clock), local(2024, 3, 28));
    EXPECT_EQ(filter.effectiveExpiringBefore(clock), local(2024, 4, 4, 1, 0));
}

// The query widens an upper bound to the end of its day: "yesterday" must then still end before
// today begins, on ordinary days and on both daylight-saving days.
TEST(ItemsFilterTest, YesterdayWidenedToTheEndOfItsDaySelectsYesterdayOnly)
{
    // The times cover the first microsecond of a day, its last minute, both change days and the
    // days after them. On 27 October 02:30 occurs twice in Prague, but either reading belongs to
    // the same date, so today's midnight is the same.
    for (const DateTime now : {local(2024, 6, 12, 0, 0, 0, 1), local(2024, 4, 1, 23, 59), local(2024, 3, 31, 12),
                               local(2024, 10, 27, 2, 30), local(2024, 10, 28, 0, 30)}) {
        SCOPED_TRACE(now.toText().toStdString());
        const FakeClock clock(now);
        const std::vector<std::pair<ItemsFilter, Getter>> yesterdays = {
            {ItemsFilter{.lastModifiedPreset = LastModifiedFilterPreset::yesterday}, modBefore},
            {ItemsFilter{.createdPreset = CreatedFilterPreset::yesterday}, creBefore}};
        for (const auto &[filter, getter] : yesterdays) {
            const Bound before = getter(filter, clock);
            // An ASSERT stops the test here, because the next lines dereference the bound.
            ASSERT_TRUE(before.has_value());
            // If the bound were today's midnight, widening it to the end of its day would take in
            // all of today; ending a microsecond earlier keeps it on yesterday's date.
            EXPECT_LT(before->endOfDay(), clock.today());
            // Checks that no gap is left either: the widened bound plus one microsecond is exactly
            // the start of today.
            EXPECT_EQ(before->endOfDay().addMicroseconds(1), clock.today());
        }
    }
}

TEST(ItemsFilterTest, BoundsAreReadAnewFromTheClock)
{
    FakeClock clock(local(2024, 6, 12, 23, 59));
    const ItemsFilter filter{.createdPreset = CreatedFilterPreset::today};
    EXPECT_EQ(filter.effectiveCreatedAfter(clock), local(2024, 6, 12));
    // Moves from 23:59 to 00:01 on the next date. The same filter object must now answer 13 June,
    // so a bound may not be computed once and kept.
    clock.advanceSeconds(120);
    EXPECT_EQ(filter.effectiveCreatedAfter(clock), local(2024, 6, 13));
}

TEST(ItemsFilterTest, DefaultFilterSetsNoBoundAndCustomUsesOnlyWhatIsStored)
{
    const FakeClock clock(local(2024, 6, 12, 15, 0));
    const ItemsFilter none;
    // Goes through all ten getters, so a default preset that sets any date bound is caught.
    for (const Getter &getter : std::vector<Getter>{expAfter, expBefore, chkAfter, chkBefore, modAfter, modBefore,
                                                    creAfter, creBefore, prnAfter, prnBefore})
        EXPECT_EQ(getter(none, clock), std::nullopt);
    // An unset filter lists the most recently updated items first and includes descendants; these
    // defaults differ from those of the labels filter tested below.
    EXPECT_EQ(none.sortBy, ItemSortField::updatedAt);
    EXPECT_TRUE(none.descending);
    EXPECT_TRUE(none.includeDescendants);
    EXPECT_FALSE(none.showAll);

    const ItemsFilter custom{.createdAfter = local(2024, 1, 5), .createdPreset = CreatedFilterPreset::custom};
    EXPECT_EQ(custom.effectiveCreatedAfter(clock), local(2024, 1, 5));
    // Custom returns exactly what is stored, so the side that was never set stays open.
    EXPECT_EQ(custom.effectiveCreatedBefore(clock), std::nullopt);
    // Changing only the preset leaves 5 January stored but no longer used: seven days before 12
    // June gives 5 June.
    EXPECT_EQ(custom.copyWith({.createdPreset = CreatedFilterPreset::thisWeek}).effectiveCreatedAfter(clock),
              local(2024, 6, 5));
}

TEST(ItemsFilterTest, CountPresetsGiveTheirBounds)
{
    struct Case {
        CountFilterPreset preset;
        std::optional<int> minCount, maxCount, expectedMin, expectedMax;
    };
    using P = CountFilterPreset;
    // All rows but the last store 3 and 7, which only custom may return. Zero sets both sides to
    // 0, and the other presets set just a maximum, where belowFive gives 5 itself and not 4. The
    // last row makes sure that a stored maximum of 0 is treated as a bound and not as unset.
    const std::vector<Case> cases = {
        {P::none, 3, 7, {}, {}},           {P::zero, 3, 7, 0, 0},       {P::lowStock, 3, 7, {}, 2},
        {P::belowFive, 3, 7, {}, 5},       {P::belowTen, 3, 7, {}, 10}, {P::custom, 3, 7, 3, 7},
        {P::custom, {}, 0, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(enumText(c.preset).toStdString());
        const ItemsFilter filter{.minCount = c.minCount, .maxCount = c.maxCount, .countPreset = c.preset};
        EXPECT_EQ(filter.effectiveMinCount(), c.expectedMin);
        EXPECT_EQ(filter.effectiveMaxCount(), c.expectedMax);
    }
}

// The second check uses 23:30 UTC on 31 December, which is already 00:30 on 1 January in Prague.
// The result still belongs to 31 December, so the date is taken before any conversion to local
// time.
TEST(ItemsFilterTest, EndOfDayIsTheLastMicrosecondOfTheLocalDate)
{
    EXPECT_EQ(local(2024, 12, 31, 8, 15).endOfDay(), local(2024, 12, 31, 23, 59, 59, 999999));
    // A UTC value's date is read in UTC; the end of that day is local.
    EXPECT_EQ(DateTime::fromUtcParts(2024, 12, 31, 23, 30).endOfDay(), local(2024, 12, 31, 23, 59, 59, 999999));
}

TEST(LabelsFilterTest, DefaultsSortByNameAscendingAndEqualityKeepsListOrder)
{
    // Labels sort by name in ascending order and leave descendants out unless asked, the opposite
    // of the items filter in direction and descendants.
    const LabelsFilter filter;
    EXPECT_EQ(filter.sortBy, LabelSortField::name);
    EXPECT_FALSE(filter.descending);
    EXPECT_FALSE(filter.includeDescendants);
    EXPECT_EQ(filter.type, std::nullopt);
    const LabelsFilter ab{.ids = QStringList{QStringLiteral("a"), QStringLiteral("b")}};
    EXPECT_EQ(ab, (LabelsFilter{.ids = QStringList{QStringLiteral("a"), QStringLiteral("b")}}));
    // Equal filters must have equal hashes, otherwise a hash container could miss an entry stored
    // under an equal key.
    EXPECT_EQ(qHash(ab), qHash(LabelsFilter{.ids = QStringList{QStringLiteral("a"), QStringLiteral("b")}}));
    // The id lists are compared as sequences, so the same ids in another order make a different
    // filter and a different key.
    EXPECT_NE(ab, (LabelsFilter{.ids = QStringList{QStringLiteral("b"), QStringLiteral("a")}}));
    // Optional filters key provider families through std::hash.
    EXPECT_EQ(std::hash<std::optional<LabelsFilter>>{}(ab), std::hash<std::optional<LabelsFilter>>{}(LabelsFilter(ab)));
    // Unset optionals are printed as null and enumerations with their type name; the exact text
    // also fixes the order of the fields.
    EXPECT_EQ(LabelsFilter{.type = LabelType::location}.toString(),
              QStringLiteral("LabelsFilter(type: LabelType.location, ids: null, ignoreIds: null, sortBy: "
                             "LabelSortField.name, descending: false, includeDescendants: false, searchQuery: null)"));
}
