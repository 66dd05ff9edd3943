/*
 * Checks the functions that turn dashboard statistics into chart data, and those that turn a
 * tapped bucket, slice or growth bar back into an item filter. Labels come out of the mapping
 * unresolved, so the tests resolve them against an English or a Czech text table, and the Czech
 * one has to be built before it is read. The drill-down tests run on a fake clock and compare
 * whole filters, so a field set by mistake fails just as one left out does. No widget is mounted
 * here: the functions are called directly with small hand-made points.
 */
#include "tovrik/presentation/components/dashboard/chart_data_mapping.h"
#include "tovrik/presentation/components/dashboard/drill_down_filters.h"

#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/app_texts.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/theme/custom_color_scheme.h"

#include "foundation/fake_clock.h"
#include "support/event_loop.h"

#include <gtest/gtest.h>

using namespace tovrik;
using foundation::DateTime;
using foundation::Period;

namespace {

// The name is the id in upper case, so an assertion can tell which of the two became the label:
// "garage" gives "GARAGE". The item ids stay empty because the percentages below come from the
// counts.
LabelDistributionPoint mappingPoint(const QString &id, qint64 count, std::optional<QString> colour = std::nullopt,
                                    std::optional<int> icon = std::nullopt)
{
    return LabelDistributionPoint{.id = id, .name = id.toUpper(), .count = count, .itemIds = {}, .iconCode = icon,
                                  .iconBackgroundColor = std::move(colour)};
}

// The Czech table is built once per process before it can be used.
tovrik_ui::TextTable czechMappingTexts()
{
    // The build's result is dropped. It is awaited so that the Czech table exists when the next
    // line asks for it by locale.
    testsupport::await(AppLocale(AppLocale::cs).build());
    return testsupport::appTexts(AppLocale::cs);
}

// Both mappings take the label text through this function. A special id such as "no_location" gets
// a translated text from it, while an ordinary id keeps the name stored with the point.
LabelNameFunction mappingNames()
{
    return [](const QString &id, const QString &name) { return SpecialLabelIdTranslation::labelText(id, name); };
}

} // namespace

TEST(ChartDataMappingTest, PaletteSpreadsHuesEvenly)
{
    EXPECT_TRUE(generateColorPalette(0).isEmpty());
    // Three colours lie 120 degrees apart, at hues 0, 120 and 240, which gives red, green and blue
    // in that order. In each the strong channel is 204 and the others 51, that is 0.8 and 0.2 of
    // 255.
    const QList<QColor> three = generateColorPalette(3);
    ASSERT_EQ(three.size(), 3);
    EXPECT_EQ(three[0], QColor(204, 51, 51));
    EXPECT_EQ(three[1], QColor(51, 204, 51));
    EXPECT_EQ(three[2], QColor(51, 51, 204));
    for (const QColor &c : three)
        EXPECT_EQ(c.alpha(), 255);
}

TEST(ChartDataMappingTest, StoredColoursParseStrictlyAndNeverFallBackToGrey)
{
    struct Case {
        std::optional<QString> text;
        std::optional<QRgb> argb;
    };
    // Eight digits are read as alpha, red, green, blue. Six digits leave the alpha at 0, so
    // "#5155D1" becomes 0x005155D1 and is not made opaque. The leading # is optional. A sign, a
    // lone # and nine digits, which exceed 32 bits, give no value instead of some default colour.
    const Case cases[] = {
        {"#FF42AF8B", 0xFF42AF8B}, {"#5155D1", 0x005155D1}, {"FF5155D1", 0xFF5155D1}, {std::nullopt, std::nullopt},
        {"", std::nullopt},        {"zz", std::nullopt},    {"-1", std::nullopt},       {"#1FFFFFFFF", std::nullopt},
        {"#", std::nullopt},
    };
    for (const Case &c : cases) {
        const auto parsed = parseHexColor(c.text);
        // This has to stop the test on a mismatch: the comparison below dereferences the expected
        // value, and that is filled only if both sides agree that there is a colour.
        ASSERT_EQ(parsed.has_value(), c.argb.has_value()) << c.text.value_or("<none>").toStdString();
        if (parsed) {
            EXPECT_EQ(parsed->rgba(), *c.argb) << c.text->toStdString();
        }
    }
}

TEST(ChartDataMappingTest, DistributionPointsKeepOrderColoursAndSpecialNames)
{
    // One point each with a readable, an unreadable and a missing colour; and an icon that is
    // valid, missing, or one past 0x10FFFF, the last Unicode code point. The counts 3, 1 and 0 add
    // up to 4, from which the percentages below follow.
    const QList<LabelDistributionPoint> points{mappingPoint("garage", 3, "#FF42AF8B", 0xE2C2), mappingPoint("no_location", 1, "zz"),
                                               mappingPoint("attic", 0, std::nullopt, 0x10FFFF + 1)};
    const auto pie = LabelDistributionPointListExtension::toPieChartData(points, mappingNames());
    const auto list = LabelDistributionPointListExtension::toListChartData(points, mappingNames());
    const QList<QColor> palette = generateColorPalette(3);
    ASSERT_EQ(pie.size(), 3);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(pie[0].color.rgba(), 0xFF42AF8B);
    EXPECT_EQ(pie[1].color, palette[1]); // unreadable colour: its palette colour by position
    EXPECT_EQ(pie[2].color, palette[2]);
    EXPECT_EQ(pie[0].icon, (tovrik_ui::IconData{0xE2C2, tovrik_ui::CIconStyle::bold}));
    EXPECT_EQ(pie[2].icon, tovrik_ui::IconData{}); // not a code point: the swatch shows
    EXPECT_EQ(pie[1].id, "no_location");
    EXPECT_EQ(pie[1].label.resolve(testsupport::appTexts()), "No location");
    EXPECT_EQ(pie[1].label.resolve(czechMappingTexts()), "Bez lokace");
    EXPECT_EQ(pie[0].label.resolve(czechMappingTexts()), "GARAGE");
    EXPECT_TRUE(pie[0].label.isFixed()); // names stay plain text
    // Pie points leave their percentage at 0, while list points carry theirs ready made: 3 of 4 is
    // 75, 1 of 4 is 25.
    EXPECT_EQ(pie[0].percentage, 0);
    EXPECT_DOUBLE_EQ(list[0].percentage, 75.0);
    EXPECT_DOUBLE_EQ(list[1].percentage, 25.0);
    EXPECT_DOUBLE_EQ(list[2].percentage, 0.0);

    // With a total of 0 the share would be 0 / 0. The mapping has to give 0 here, as a NaN would
    // fail the equality.
    const auto zeros = LabelDistributionPointListExtension::toListChartData({mappingPoint("a", 0), mappingPoint("b", 0)}, mappingNames());
    EXPECT_EQ(zeros[0].percentage, 0);
    EXPECT_EQ(zeros[1].percentage, 0);
    EXPECT_TRUE(LabelDistributionPointListExtension::toPieChartData({}, mappingNames()).isEmpty());
}

TEST(ChartDataMappingTest, PeriodLabelsAndWeekNumbers)
{
    struct Case {
        DateTime date;
        Period period;
        QString label, shortLabel;
    };
    // The week numbers agree with (day of year - weekday + 10) / 7 rounded down, Monday being 1.
    // For 24 March 2025 that is (83 - 1 + 10) / 7 = 13. For Sunday 1 January 2023 it is (1 - 7 +
    // 10) / 7 = 0: such days stay in week 0 and do not take the last week number of the year
    // before.
    const Case cases[] = {
        {DateTime::fromLocalParts(2024, 1, 1), Period::week, "Week 1", "W1"},  // Monday 1 January
        {DateTime::fromLocalParts(2023, 1, 1), Period::week, "Week 0", "W0"},  // Sunday 1 January
        {DateTime::fromLocalParts(2025, 3, 24), Period::week, "Week 13", "W13"},
        {DateTime::fromLocalParts(2025, 1, 1), Period::year, "2025", "25"},
        {DateTime::fromLocalParts(2026, 1, 1), Period::month, "January", "Jan"},
        {DateTime::fromLocalParts(2026, 3, 16), Period::day, "Mon", "Mon"},
    };
    for (const Case &c : cases) {
        // Both texts are still unresolved here, which is why the same call can serve the English
        // table in this loop and the Czech one further down.
        const auto [label, shortLabel] = periodLabelTexts(c.date, c.period);
        EXPECT_EQ(label.resolve(testsupport::appTexts()), c.label);
        EXPECT_EQ(shortLabel.resolve(testsupport::appTexts()), c.shortLabel);
    }
    // This variant takes the locale code as an argument and returns strings that are already
    // resolved, so no text table is involved.
    EXPECT_EQ(periodLabels(DateTime::fromLocalParts(2024, 1, 1), Period::week, QString(), "en").second, "W1");
    // Czech names in Czech, whatever the process's locale.
    const auto czech = czechMappingTexts();
    EXPECT_EQ(periodLabelTexts(DateTime::fromLocalParts(2026, 3, 16), Period::day).first.resolve(czech), "po");
    EXPECT_EQ(periodLabelTexts(DateTime::fromLocalParts(2024, 1, 1), Period::week).second.resolve(czech), "T1");
}

TEST(ChartDataMappingTest, GroupedBarsHoldEverySeries)
{
    // The braces zero the fields that are not set below, so the other series have a count of 0 and
    // not an undefined one.
    ActivityTimelinePoint point{};
    point.date = DateTime::fromLocalParts(2026, 3, 16);
    point.created = 2;
    point.printed = 1;
    const auto groups = ActivityTimelinePointListExtension::toGroupedBarChartData({point}, Period::day);
    ASSERT_EQ(groups.size(), 1);
    // Series without activity are kept with the value 0. Dropping them would shift the later bars,
    // which are addressed by position in the series list.
    EXPECT_EQ(groups[0].values.size(), 5);
    EXPECT_EQ(groups[0].valueFor("created"), 2);
    EXPECT_EQ(groups[0].valueFor("modified"), 0);
    EXPECT_EQ(groups[0].valueFor("printed"), 1);
    EXPECT_EQ(groups[0].label.resolve(czechMappingTexts()), "po");

    for (const bool dark : {false, true}) {
        const tovrik_ui::CustomColorScheme &scheme = dark ? tovrik_ui::darkColorScheme() : tovrik_ui::lightColorScheme();
        // The texts are dummies, since the checks look at keys, order and colours. Only the scheme
        // differs between the two passes: the "modified" colour must follow it, and the last
        // series must keep one colour in both.
        const auto series = ActivityChartSeriesBuilder::activityChartSeries(scheme, {"C"}, {"M"}, {"D"}, {"V"}, {"P"});
        ASSERT_EQ(series.size(), 5);
        EXPECT_EQ(series[1].key, "modified");
        EXPECT_EQ(series[1].color.rgba(), dark ? 0xFF5155D1 : 0xFF7C7FF2);
        EXPECT_EQ(series[4].color.rgba(), 0xFFEA4691);
    }
}

TEST(ChartDataMappingTest, BucketTextsInBothLanguages)
{
    // English can be built synchronously, whereas Czech is awaited. Both results stay in scope
    // because the label functions below take the translations by reference.
    const auto en = AppLocale(AppLocale::en).buildSync();
    const auto cs = testsupport::await(AppLocale(AppLocale::cs).build());
    // A bucket is named after its upper end: oneYear covers 6 to 12 months, and its text shows the
    // whole span.
    EXPECT_EQ(bucketLabel(PrintingBucket::oneYear, *en), "6-12 months");
    EXPECT_EQ(bucketLabel(ItemAgeBucket::moreThanTwo, *en), "2+ years");
    EXPECT_EQ(bucketLabel(StockLevelBucket::twoToFive, *cs), "2-5");
    EXPECT_EQ(periodLabel(Period::week, *cs), "Týden");
    EXPECT_NE(bucketLabel(ExpirationBucket::expired, *cs), bucketLabel(ExpirationBucket::expired, *en));
}

namespace {

// Wednesday 18 March 2026, 15:30 local time.
const DateTime kDrillNow = DateTime::fromLocalParts(2026, 3, 18, 15, 30);
// Midnight of the same day as kDrillNow. The clock stands at 15:30, so a bound counted from the
// current time instead of the start of the day would be 15.5 hours off and fail.
const DateTime kDrillToday = DateTime::fromLocalParts(2026, 3, 18);
// Steps in days of exactly 86,400 seconds and not in calendar days. The product is taken in 64
// bits.
DateTime drillDays(int days) { return kDrillToday.addSeconds(std::int64_t(days) * 86'400); }

} // namespace

TEST(DrillDownFiltersTest, BucketsBecomeTheFiltersOfTheirBounds)
{
    const foundation::FakeClock clock(kDrillNow);
    struct Case {
        const char *name;
        ItemsFilter actual, expected;
    };
    // Starts from a default filter and changes just the fields a bucket should touch, so that
    // comparing whole filters also proves the remaining fields untouched.
    const auto expect = [](auto set) {
        ItemsFilter f;
        set(f);
        return f;
    };
    // A bucket that has a matching preset uses it; others use the custom preset with bounds
    // counted from midnight today. An open-ended bucket sets one bound and leaves the other empty.
    // The bucket without expiration yields the plain default filter, which puts no condition on
    // expiry.
    const Case cases[] = {
        {"expired", bucketFilter(ExpirationBucket::expired, clock), expect([](ItemsFilter &f) { f.expirationPreset = ExpirationFilterPreset::expired; })},
        {"expiring this week", bucketFilter(ExpirationBucket::thisWeek, clock), expect([](ItemsFilter &f) {
             f.expirationPreset = ExpirationFilterPreset::custom, f.expiringAfter = kDrillToday, f.expiringBefore = kDrillToday.addSeconds(604'800);
         })},
        {"expiring in future", bucketFilter(ExpirationBucket::future, clock), expect([](ItemsFilter &f) {
             f.expirationPreset = ExpirationFilterPreset::custom, f.expiringAfter = drillDays(90);
         })},
        {"no expiration", bucketFilter(ExpirationBucket::noExpiration, clock), ItemsFilter{}},
        {"never verified", bucketFilter(VerificationBucket::never, clock), expect([](ItemsFilter &f) { f.verificationPreset = VerificationFilterPreset::unverified; })},
        {"verified 3-6 months", bucketFilter(VerificationBucket::sixMonths, clock), expect([](ItemsFilter &f) {
             // For dates in the past the older edge is the "after" bound: verified 90 to 180 days
             // ago means after day -180 and before day -90.
             f.verificationPreset = VerificationFilterPreset::custom, f.lastCheckinAfter = drillDays(-180), f.lastCheckinBefore = drillDays(-90);
         })},
        {"verified 2 years", bucketFilter(VerificationBucket::twoYears, clock), expect([](ItemsFilter &f) {
             // There is no "after" bound, so this also takes in check-ins older than two years.
             f.verificationPreset = VerificationFilterPreset::custom, f.lastCheckinBefore = drillDays(-365);
         })},
        {"age one day", bucketFilter(ItemAgeBucket::oneDay, clock), expect([](ItemsFilter &f) {
             f.createdPreset = CreatedFilterPreset::custom, f.createdAfter = drillDays(-1);
         })},
        {"age more than two", bucketFilter(ItemAgeBucket::moreThanTwo, clock), expect([](ItemsFilter &f) {
             f.createdPreset = CreatedFilterPreset::custom, f.createdBefore = drillDays(-730);
         })},
        {"printed today", bucketFilter(PrintingBucket::today, clock), expect([](ItemsFilter &f) { f.lastPrintedPreset = LastPrintedFilterPreset::printedToday; })},
        {"printed this week", bucketFilter(PrintingBucket::thisWeek, clock), expect([](ItemsFilter &f) {
             // Today has a bucket of its own, so this span ends at day -1 and does not reach up to
             // the present.
             f.lastPrintedPreset = LastPrintedFilterPreset::custom, f.lastPrintedAfter = drillDays(-7), f.lastPrintedBefore = drillDays(-1);
         })},
        {"printed 6-12 months: every print of 180 days or more", bucketFilter(PrintingBucket::oneYear, clock), expect([](ItemsFilter &f) {
             f.lastPrintedPreset = LastPrintedFilterPreset::custom, f.lastPrintedBefore = drillDays(-180);
         })},
        {"never printed", bucketFilter(PrintingBucket::never, clock), expect([](ItemsFilter &f) { f.lastPrintedPreset = LastPrintedFilterPreset::neverPrinted; })},
        {"stock zero", bucketFilter(StockLevelBucket::zero, clock), expect([](ItemsFilter &f) { f.countPreset = CountFilterPreset::zero; })},
        {"stock 2-5", bucketFilter(StockLevelBucket::twoToFive, clock), expect([](ItemsFilter &f) {
             f.countPreset = CountFilterPreset::custom, f.minCount = 2, f.maxCount = 5;
         })},
        {"stock 50+", bucketFilter(StockLevelBucket::fiftyPlus, clock), expect([](ItemsFilter &f) {
             f.countPreset = CountFilterPreset::custom, f.minCount = 51;
         })},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.name;
        // Sorting and flags are checked by value as well. The expected filters take them from the
        // defaults, so the comparison above would still pass if those defaults changed.
        EXPECT_EQ(c.actual.sortBy, ItemSortField::updatedAt) << c.name;
        EXPECT_TRUE(c.actual.descending && c.actual.includeDescendants && !c.actual.showAll) << c.name;
    }
    // Today is read anew at every call: just before midnight it is still the same day.
    const foundation::FakeClock late(DateTime::fromLocalParts(2026, 3, 18, 23, 59, 59));
    EXPECT_EQ(bucketFilter(ExpirationBucket::thisWeek, late).expiringAfter, kDrillToday);
}

TEST(DrillDownFiltersTest, DistributionPointsAndGrowthBars)
{
    const auto en = AppLocale(AppLocale::en).buildSync();
    ItemsFilter location;
    location.locationIds = QStringList{"L"};
    // A real label is filtered by its id, and the item ids handed in are not used. Such a filter
    // needs no extra context entry, hence the nullopt below.
    EXPECT_EQ(createDistributionFilter(DistributionTab::locations, "L", {"a", "b"}), location);
    ItemsFilter tag;
    tag.tagIds = QStringList{"T"};
    EXPECT_EQ(createDistributionFilter(DistributionTab::tags, "T", {"a"}), tag);
    EXPECT_EQ(distributionFilterContext(DistributionTab::locations, "L", "Garage", *en), std::nullopt);

    ItemsFilter byIds;
    byIds.ids = QStringList{"a", "b"};
    // "no_location" and "no_type" are not stored labels that could be filtered by, so the filter
    // lists the item ids themselves. The context entry then tells the user what the list stands
    // for.
    EXPECT_EQ(createDistributionFilter(DistributionTab::locations, "no_location", {"a", "b"}), byIds);
    EXPECT_EQ(createDistributionFilter(DistributionTab::types, "no_type", {"a", "b"}), byIds);
    EXPECT_EQ(distributionFilterContext(DistributionTab::locations, "no_location", "No location", *en),
              (QList<FilterContextEntry>{{"Location", "No location"}}));
    EXPECT_EQ(distributionFilterContext(DistributionTab::types, "no_type", "No type", *en), (QList<FilterContextEntry>{{"Type", "No type"}}));

    // A growth bar lists what it counts: created up to the end of its period's last day.
    struct Case {
        Period period;
        DateTime date, bound;
    };
    // Each date is the first day of its period, and the bound is the last second of its last day:
    // Monday 9 March leads to Sunday the 15th, and February 2026 to the 28th.
    const Case cases[] = {
        {Period::day, DateTime::fromLocalParts(2026, 1, 5), DateTime::fromLocalParts(2026, 1, 5, 23, 59, 59)},
        {Period::week, DateTime::fromLocalParts(2026, 3, 9), DateTime::fromLocalParts(2026, 3, 15, 23, 59, 59)},
        {Period::month, DateTime::fromLocalParts(2026, 2, 1), DateTime::fromLocalParts(2026, 2, 28, 23, 59, 59)},
        {Period::year, DateTime::fromLocalParts(2025, 1, 1), DateTime::fromLocalParts(2025, 12, 31, 23, 59, 59)},
    };
    for (const Case &c : cases) {
        const ItemsFilter f = cumulativeFilter(c.date, c.period);
        EXPECT_EQ(f.createdPreset, CreatedFilterPreset::custom);
        EXPECT_EQ(f.createdBefore, c.bound) << foundation::periodName(c.period).toStdString();
        // A growth bar shows a running total, so a lower bound would wrongly leave out items
        // created in earlier periods.
        EXPECT_EQ(f.createdAfter, std::nullopt);
    }
}
