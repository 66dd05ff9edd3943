/*
 * Mounts the dashboard's sections as widgets over faked statistics and checks what they show,
 * which taps open a sheet and which history filter a tap leaves behind. Each test calls start()
 * first, which installs the fake clock, the timers, the test's own provider overrides and the
 * texts, then mounts a section and lets it settle before looking. The fakes answer by count mode,
 * period or statistics key, so switching a toggle makes the section read a different value. Open
 * sheets and the history filter live outside the section, in the window and the provider
 * container, so tests close sheets and spoil the filter on purpose between taps. Several tests
 * also take screenshots.
 */
#include "tovrik/application/use_cases/seed_data/seed_data_use_case_providers.h"
#include "tovrik/application/use_cases/seed_data/seed_local_mode_labels_use_case.h"
#include "tovrik/application/use_cases/statistics/statistics_use_case_providers.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/presentation/components/dashboard/dashboard_activity_chart.h"
#include "tovrik/presentation/components/dashboard/dashboard_bucket_charts.h"
#include "tovrik/presentation/components/dashboard/dashboard_card_grid.h"
#include "tovrik/presentation/components/dashboard/dashboard_cumulative_chart.h"
#include "tovrik/presentation/components/dashboard/dashboard_distribution_section.h"
#include "tovrik/presentation/components/dashboard/dashboard_missing_labels_card.h"
#include "tovrik/presentation/components/dashboard/dashboard_recent_activity.h"
#include "tovrik/presentation/components/dashboard/dashboard_user_activity_chart.h"
#include "tovrik/presentation/components/history/simple_change_list.h"
#include "tovrik/presentation/pages/dashboard/home_dashboard.h"
#include "tovrik/presentation/pages/dashboard/masonry_grid.h"
#include "tovrik/presentation/providers/organization_history_filter.h"

#include "support/event_loop.h"
#include "support/screen/screen_test.h"
#include "tovrik/presentation/app_texts.h"
#include "tovrik/presentation/screen_register.h"

#include "tovrik_ui/components/buttons/c_multi_toggle_button.h"
#include "tovrik_ui/components/buttons/c_text_button.h"
#include "tovrik_ui/components/charts/c_bar_chart.h"
#include "tovrik_ui/components/charts/c_bar_chart_action_bar.h"
#include "tovrik_ui/components/charts/c_bar_plot.h"
#include "tovrik_ui/components/charts/c_chart_empty_state.h"
#include "tovrik_ui/components/charts/c_legend_item.h"
#include "tovrik_ui/components/charts/c_list_chart.h"
#include "tovrik_ui/components/charts/c_pie_chart.h"
#include "tovrik_ui/components/charts/c_stat_card.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/theme/custom_color_scheme.h"
#include "tovrik_ui/theme/text_styles.h"
#include "tovrik_ui/utils/text_block.h"
#include "tovrik_ui/time_range_selector/period_selector.h"
#include "tovrik_ui/time_range_selector/period_time_range_selector.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace tovrik;
using foundation::DateTime;
using foundation::Period;

namespace {

LabelDistributionPoint distributionPoint(const QString &id, qint64 count, QStringList itemIds = {})
{
    // Without explicit ids the point gets one made-up id per counted item: "garage" with 3 holds
    // garage0, garage1 and garage2. A point with no items therefore needs a count of 0, since
    // passing an empty list with a higher count fills it.
    if (itemIds.isEmpty())
        for (qint64 i = 0; i < count; ++i)
            itemIds << id + QString::number(i);
    return {.id = id, .name = id, .count = count, .itemIds = itemIds, .iconCode = std::nullopt, .iconBackgroundColor = std::nullopt};
}

template <typename T>
foundation::Stream<T> streamOf(T value)
{
    // The stream delivers one value, so a section under test sees its data arrive once per
    // provider key.
    return foundation::Stream<T>::value(std::move(value));
}

} // namespace

// The sections over fake statistics at the test's clock (Saturday 14 March 2026, 10:00).
class DashboardSectionsTest : public testsupport::ScreenTest {
protected:
    // Call this before mounting: a section reads its providers when it is built, and the clock,
    // timers and statistics must already be the fake ones then.
    void start(std::vector<foundation::ProviderOverride> extra = {})
    {
        auto overrides = reg.overrides();
        // The provider holds the interface type, so the fixture's fake is cast to its base
        // pointer. The fixture keeps the same object, which lets tests compute their expected
        // ranges from it.
        overrides.push_back(clockProvider.overrideWithValue(std::static_pointer_cast<foundation::Clock>(clock)));
        overrides.push_back(timersProvider.overrideWithValue(std::static_pointer_cast<foundation::Timers>(timers)));
        for (auto &o : extra)
            overrides.push_back(std::move(o));
        overrideProviders(overrides);
        setTexts(testsupport::appTexts());
    }
    void TearDown() override
    {
        // Sheets go first, as they may still be reading from the register that is drained next.
        closeSheets();
        reg.drain();
    }

    QWidget *window() { return host().window(); }
    bool sheetOpen() { return window()->findChild<tovrik_ui::PagedModalSheet *>() != nullptr; }
    void closeSheets()
    {
        // findChildren returns a list of its own, so deleting the sheets does not disturb the
        // loop. They are deleted outright instead of being closed through the interface, and
        // settle() then lets the window react.
        for (auto *sheet : window()->findChildren<tovrik_ui::PagedModalSheet *>())
            delete sheet;
        settle();
    }
    // Whether `open` opened a sheet (closed again after).
    bool opensSheet(const std::function<void()> &open)
    {
        open();
        // Time is moved on before looking, so a sheet that appears with a delay still counts as
        // opened.
        advance(600);
        const bool opened = sheetOpen();
        closeSheets();
        return opened;
    }
    // Reads the state afresh on each call. It is the same state that a tapped section fills before
    // its history sheet opens.
    OrganizationHistoryFilterState historyFilter() { return container().read(organizationHistoryFilterProvider); }
    QString text(const tovrik_ui::UiText &t) { return t.resolve(testsupport::appTexts()); }
    // Takes the first CLabel found in the section, which must be its title. The result of the
    // search is not checked, so do not pass a section that shows no label.
    QString description(QWidget *section) { return text(section->findChild<tovrik_ui::CLabel *>()->options().description); }

    testsupport::ScreenRegister reg;
};

TEST_F(DashboardSectionsTest, DistributionShowsItsSubtitleChartAndCountMode)
{
    // The two modes differ in the kitchen alone, 10 items against 5 pieces, so a changed subtitle
    // proves that the section has read the other mode's distribution.
    const auto locations = [](CountMode mode) {
        // Pieces: a shared item of count 5 makes its location's slice 5; its ids stay one per item.
        return LabelDistribution::fromPoints({distributionPoint("kitchen", mode == CountMode::pieces ? 5 : 10, {"k"}),
                                              distributionPoint("no_location", 5), distributionPoint("garage", 3)});
    };
    start({watchLocationDistributionCallProvider.overrideWith([locations](foundation::Ref &, const CountMode &m) { return streamOf(locations(m)); }),
           watchTypeDistributionCallProvider.overrideWith([](foundation::Ref &, const CountMode &) { return streamOf(LabelDistribution::fromPoints({})); }),
           watchTagDistributionCallProvider.overrideWith([](foundation::Ref &, const CountMode &) { return streamOf(LabelDistribution::fromPoints({})); })});
    auto *section = mount(new DashboardDistributionSection, 420);
    // By items the counts are 10, 5 and 3: 18 / 3 = 6.0. By pieces, further down, they are 5, 5
    // and 3: 13 / 3 = 4.33, shown as 4.3.
    EXPECT_EQ(description(section), "Max: 10, Avg: 6.0");
    auto *pie = section->findChild<tovrik_ui::CPieChart *>();
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->displayedPoints().size(), 3);
    EXPECT_EQ(text(pie->displayedPoints()[1].label), "No location");

    section->findChild<tovrik_ui::CMultiToggleButton *>("distributionCountMode")->tapOption(1);
    settle();
    EXPECT_EQ(section->countMode(), 1);
    EXPECT_EQ(description(section), "Max: 5, Avg: 4.3");

    // Types of an empty register: the pie's empty placeholder; tags: "Max: 0, Avg: 0.0" over the list's.
    section->setTab(1);
    settle();
    ASSERT_NE(section->findChild<tovrik_ui::CPieChart *>(), nullptr);
    // The chart widget remains when there is no data and holds the placeholder itself, so both the
    // chart and its empty state are expected.
    EXPECT_NE(section->findChild<tovrik_ui::CPieChart *>()->emptyState(), nullptr);
    section->findChild<tovrik_ui::CMultiToggleButton *>("distributionTabs")->tapOption(2);
    settle();
    EXPECT_EQ(section->tab(), 2);
    EXPECT_EQ(description(section), "Max: 0, Avg: 0.0");
    ASSERT_NE(section->findChild<tovrik_ui::CListChart *>(), nullptr);
    EXPECT_NE(section->findChild<tovrik_ui::CListChart *>()->emptyState(), nullptr);
}

TEST_F(DashboardSectionsTest, DistributionWhileLoadingHasNoSubtitle)
{
    // Overrides the single key for counting by items with a value that never finishes loading,
    // which holds the section in its waiting state for the whole test.
    start({watchLocationDistributionCallProvider(CountMode::items).overrideWithValue(foundation::AsyncValue<LabelDistribution>::loading())});
    auto *section = mount(new DashboardDistributionSection, 420);
    EXPECT_EQ(description(section), "");
    auto *waiting = section->findChild<tovrik_ui::CChartEmptyState *>();
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(waiting->isLoading());
    EXPECT_EQ(waiting->height(), 200);
}

TEST_F(DashboardSectionsTest, DistributionDrillDownOpensOnlyAMatchedPointWithItems)
{
    // The first two points receive generated item ids. The last has a count of 0 and so no ids,
    // which makes it a point that matches but has nothing to open.
    const auto distribution = LabelDistribution::fromPoints(
        {distributionPoint("kitchen", 10), distributionPoint("no_location", 4), distributionPoint("empty", 0, {})});
    start({watchLocationDistributionCallProvider.overrideWith([distribution](foundation::Ref &, const CountMode &) { return streamOf(distribution); })});
    auto *section = mount(new DashboardDistributionSection, 420);
    ASSERT_NE(section->findChild<tovrik_ui::CPieChart *>(), nullptr);
    // The section rebuilds its chart when the register's other distributions arrive: tap the current one.
    const auto tap = [&](const QString &id) {
        // The action gets bare chart data with an id and a label. The items are not in it, so the
        // section has to find them by looking the point up in its distribution.
        tovrik_ui::CPieChartData data;
        data.id = id;
        data.label = id;
        section->findChild<tovrik_ui::CPieChart *>()->options().onAction(data);
    };
    EXPECT_TRUE(opensSheet([&] { tap("no_location"); }));
    EXPECT_TRUE(opensSheet([&] { tap("kitchen"); }));
    // A point that matches nothing opens nothing (not the largest label's items).
    EXPECT_FALSE(opensSheet([&] { tap("gone"); }));
    // Here the lookup succeeds, but the point holds no items, so there is no list worth opening.
    EXPECT_FALSE(opensSheet([&] { tap("empty"); }));
    EXPECT_EQ(DashboardDistributionSection::pointFor(distribution, "gone"), std::nullopt);
}

TEST_F(DashboardSectionsTest, SmallSlicesMergeOnlyInPairsBelowFourPercent)
{
    // The points are named l0, l1 and so on, and share a dummy item id, since this test is about
    // the counts alone.
    const auto of = [](QList<qint64> counts) {
        QList<LabelDistributionPoint> points;
        for (int i = 0; i < counts.size(); ++i)
            points.append(distributionPoint(QStringLiteral("l%1").arg(i), counts[i], {"x"}));
        return LabelDistribution::fromPoints(points);
    };
    // Locations by items, locations by pieces, types by items.
    start({watchLocationDistributionCallProvider.overrideWith([of](foundation::Ref &, const CountMode &m) {
               // The first two sets add up to 100, so a count of 3 is 3 %. The types add up to
               // 1000, so 36 is 3.6 %, which lies under four but rounds to it. This pins the
               // comparison to the rounded percentage.
               return streamOf(m == CountMode::items ? of({97, 3}) : of({94, 3, 3}));
           }),
           watchTypeDistributionCallProvider.overrideWith([of](foundation::Ref &, const CountMode &) { return streamOf(of({928, 36, 36})); })});
    auto *section = mount(new DashboardDistributionSection, 420);
    // Looks the chart up on each call, because a change of tab or count mode may replace the
    // widget.
    const auto slices = [&] { return section->findChild<tovrik_ui::CPieChart *>()->displayedPoints().size(); };
    EXPECT_EQ(slices(), 2) << "one slice of 3 % stays";
    section->setCountMode(1);
    settle();
    EXPECT_EQ(slices(), 2) << "two slices of 3 % merge into Others";
    // The number of slices is 2 in both count modes, so this is what tells a merged chart from an
    // unmerged one.
    EXPECT_TRUE(section->findChild<tovrik_ui::CPieChart *>()->hasOthers());
    section->setCountMode(0);
    section->setTab(1);
    settle();
    EXPECT_EQ(slices(), 3) << "3.6 % rounds to 4 and stays";
}

TEST_F(DashboardSectionsTest, DistributionOfTagsScreenshot)
{
    QList<LabelDistributionPoint> tags;
    const char *names[] = {"Fragile", "Seasonal", "Borrowed", "Warranty", "Spare parts", "Gift"};
    const qint64 counts[] = {14, 9, 6, 4, 2, 1};
    for (int i = 0; i < 6; ++i) {
        // The ids are plain numbers and the names are set afterwards, so a list that showed ids
        // instead of names would stand out in the screenshot.
        auto p = distributionPoint(QString::number(i), counts[i]);
        p.name = QLatin1String(names[i]);
        tags.append(p);
    }
    start({watchTagDistributionCallProvider.overrideWith([tags](foundation::Ref &, const CountMode &) { return streamOf(LabelDistribution::fromPoints(tags)); })});
    auto *section = new DashboardDistributionSection;
    // Set before mounting, so the section comes up on the tags tab at once, without a chart of the
    // locations first.
    section->setTab(2);
    mount(section, 420);
    advance(700);
    auto *list = section->findChild<tovrik_ui::CListChart *>();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->items().isEmpty());
    // 14 + 9 + 6 + 4 + 2 + 1 = 36, and 36 / 6 = 6.0.
    EXPECT_EQ(description(section), "Max: 14, Avg: 6.0");
    shoot("dashboard-distribution-tags");
}

namespace {

// Seven weekly points ending with the week of 9 March 2026; the week of 2 March printed twice, the
// week of 23 February is all zero.
QList<ActivityTimelinePoint> weeklyActivity()
{
    QList<ActivityTimelinePoint> points;
    // Counts down so that the oldest week comes first. A week's position in the list is 6 - i: the
    // week of 2 March (i = 1) is at index 5 and the empty week of 23 February (i = 2) at index 4,
    // and the tests address the bars by these indexes.
    for (int i = 6; i >= 0; --i) {
        ActivityTimelinePoint p{};
        p.date = DateTime::fromLocalParts(2026, 3, 9).addDays(-7 * i);
        // The skipped week keeps the zeros from its initialisation. It stays in the list, so the
        // chart has a group without any bars.
        if (i != 2) {
            p.created = 3;
            p.createdItemIds = {"a", "b", "c"};
        }
        if (i == 1) {
            p.printed = 2;
            p.printedItemIds = {"", ""};
        }
        points.append(p);
    }
    return points;
}

QList<ActivityTimelinePoint> monthlyActivity()
{
    QList<ActivityTimelinePoint> points;
    for (int i = 6; i >= 0; --i) {
        ActivityTimelinePoint p{};
        // Runs from 1 September 2025 to 1 March 2026. The counts are derived from i so that the
        // bars vary: September (i = 6) has 8 created, 1 modified, 0 deleted, 0 verified and 3
        // printed.
        p.date = DateTime::fromLocalParts(2026, 3, 1).addMonths(-i);
        p.created = 2 + i;
        p.modified = 7 - i;
        p.deleted = i % 2;
        p.verified = i % 3;
        p.printed = 1 + i % 4;
        points.append(p);
    }
    return points;
}

} // namespace

TEST_F(DashboardSectionsTest, ActivityBarsOpenTheHistoryOfTheirKindAndPeriod)
{
    // Months come back for the month period and weeks for any other, so the labels reveal which
    // period the section asked for.
    start({watchActivityTimelineCallProvider.overrideWith([](foundation::Ref &, const Period &period) {
        return streamOf(period == Period::month ? monthlyActivity() : weeklyActivity());
    })});
    auto *section = mount(new DashboardActivityChart, 420);
    auto *chart = section->findChild<tovrik_ui::CBarChart *>();
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->dataCount(), 7);
    // Monday 2 March 2026 is day 61 of the year: (61 - 1 + 10) / 7 = 10.
    EXPECT_EQ(text(chart->groupedData()[5].label), "Week 10");
    EXPECT_EQ(text(*chart->groupedData()[5].shortLabel), "W10");
    const tovrik_ui::CBarChartSeries printed = chart->series()[4];
    const tovrik_ui::CustomColorScheme &scheme = tovrik_ui::AppTheme::of(section);

    // The tooltip: the week's span, the series and the count.
    const auto tooltip = chart->options().groupTooltipBuilder(chart->groupedData()[5], printed, 2, scheme);
    ASSERT_TRUE(tooltip.has_value());
    QString tip;
    for (const auto &span : *tooltip)
        tip += span.plainText(testsupport::appTexts());
    EXPECT_EQ(tip, "Mar 2, 2026 - Mar 8, 2026\nPrinted: 2");

    // The Printed bar of that week: printing entries from Monday 00:00 to the end of Sunday.
    chart->options().onGroupAction(chart->groupedData()[5], printed);
    advance(600);
    EXPECT_TRUE(sheetOpen());
    const OrganizationHistoryFilterState filter = historyFilter();
    EXPECT_EQ(filter.modificationType, ChangelogModificationType::printing);
    EXPECT_EQ(filter.customAfterDate, DateTime::fromLocalParts(2026, 3, 2));
    // The history's end bound includes the fraction of the last second, unlike the growth filter,
    // which ends at 23:59:59 sharp. An entry written within that last second still belongs to the
    // week.
    EXPECT_EQ(filter.customBeforeDate, DateTime::fromLocalParts(2026, 3, 8, 23, 59, 59, 999000));
    closeSheets();

    // An all-zero group draws no bars and offers nothing.
    chart->tapBar(std::pair{4, 0});
    settle();
    ASSERT_NE(chart->actionBar(), nullptr);
    EXPECT_EQ(chart->actionBar()->button(), nullptr);
    chart->tapBar(std::pair{0, 0});
    settle();
    ASSERT_NE(chart->actionBar(), nullptr);
    EXPECT_NE(chart->actionBar()->button(), nullptr);

    // A group whose label matches no point offers no tooltip and opens nothing.
    tovrik_ui::CGroupedBarChartData stray{.label = QStringLiteral("Week 99"), .shortLabel = std::nullopt, .values = {}};
    EXPECT_FALSE(chart->options().groupTooltipBuilder(stray, printed, 1, scheme).has_value());
    EXPECT_FALSE(opensSheet([&] { chart->options().onGroupAction(stray, printed); }));

    // The month: full month names, abbreviated short labels, oldest first, ending with March.
    section->findChild<tovrik_ui::PeriodSelector *>()->tapOption(2);
    settle();
    EXPECT_EQ(section->period(), Period::month);
    // Changing the period may replace the chart, so the pointer from the week view must not be
    // used any more. It is looked up again and checked for null.
    chart = section->findChild<tovrik_ui::CBarChart *>();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(text(chart->groupedData().first().label), "September");
    EXPECT_EQ(text(chart->groupedData().last().label), "March");
    EXPECT_EQ(text(*chart->groupedData().last().shortLabel), "Mar");
    shoot("dashboard-activity-month");
}

// The distribution and activity sections in a narrow window, in both languages: tabs and period
// options read whole (wrapping onto rows where they must).
TEST_F(DashboardSectionsTest, NarrowSectionsScreenshotsInBothLanguages)
{
    const auto locations = LabelDistribution::fromPoints(
        {distributionPoint("Kitchen", 12), distributionPoint("no_location", 5), distributionPoint("Garage", 3)});
    start({watchLocationDistributionCallProvider.overrideWith([locations](foundation::Ref &, const CountMode &) { return streamOf(locations); }),
           watchActivityTimelineCallProvider.overrideWith([](foundation::Ref &, const Period &) { return streamOf(weeklyActivity()); })});
    // Both sections sit in one column, so a single mount and one width apply to the two of them.
    // The column's layout makes them its children, and they go when it does.
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(24);
    layout->addWidget(new DashboardDistributionSection);
    layout->addWidget(new DashboardActivityChart);
    mount(column, 420);
    advance(700);
    const struct {
        AppLocale::Value locale;
        const char *name;
    } languages[] = {{AppLocale::en, "dashboard-sections-420"}, {AppLocale::cs, "dashboard-sections-420-czech"}};
    for (const auto &language : languages) {
        // The language changes while the widgets are up, without mounting them again, so the
        // sections have to resolve their texts anew. The table must be built before it is fetched
        // on the next line.
        testsupport::await(AppLocale(language.locale).build());
        setTexts(testsupport::appTexts(language.locale));
        advance(300);
        shoot(QLatin1String(language.name));
    }
}

TEST_F(DashboardSectionsTest, GrowthTooltipAndDrillDownOfADay)
{
    QList<CumulativeCountPoint> days;
    // Seven days from 30 December to 5 January, with a total on the last alone. Its 42 copies of a
    // dummy id keep the number of ids equal to the count.
    for (int i = 6; i >= 0; --i)
        days.append({DateTime::fromLocalParts(2026, 1, 5).addDays(-i), i == 0 ? 42 : 0, i == 0 ? QStringList(42, "x") : QStringList{}});
    start({watchCumulativeItemCountCallProvider.overrideWith([days](foundation::Ref &, const Period &) { return streamOf(days); })});
    auto *section = new DashboardCumulativeChart;
    // Set before mounting, so the first chart built is already the one by days.
    section->setPeriod(Period::day);
    mount(section, 420);
    auto *chart = section->findChild<tovrik_ui::CBarChart *>();
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->dataCount(), 7);
    const tovrik_ui::CustomColorScheme &scheme = tovrik_ui::AppTheme::of(section);
    const auto tooltip = chart->options().tooltipBuilder(chart->data().last(), scheme);
    ASSERT_TRUE(tooltip.has_value());
    ASSERT_EQ(tooltip->size(), 2);
    // The date and the count are separate pieces of text, and the line break between them belongs
    // to the first.
    EXPECT_EQ((*tooltip)[0].plainText(testsupport::appTexts()), "5. Jan '26\n");
    EXPECT_EQ((*tooltip)[1].plainText(testsupport::appTexts()), "42 items");
    // Six days at 0 (stubs, no action) and the last with the total.
    EXPECT_TRUE(chart->legendItems().size() == 7);
    EXPECT_FALSE(opensSheet([&] { chart->options().onAction(chart->data().first()); }));
    EXPECT_TRUE(opensSheet([&] { chart->options().onAction(chart->data().last()); }));
    // A day with 0 still draws a low bar, so it can be seen on the axis although tapping it opens
    // nothing.
    EXPECT_GT(chart->plot()->rodRect(0, 0).height(), 0);

    struct Case {
        Period period;
        const char *locale, *expected;
    };
    // The same date for each period: days and weeks show the full date, months drop the day, and
    // years show just the year.
    const Case cases[] = {{Period::day, "en", "5. Jan '26"}, {Period::week, "en", "5. Jan '26"}, {Period::month, "en", "Jan '26"},
                          {Period::year, "en", "2026"}};
    for (const Case &c : cases)
        EXPECT_EQ(DashboardCumulativeChart::fullDate(DateTime::fromLocalParts(2026, 1, 5), c.period, c.locale), c.expected);
}

TEST_F(DashboardSectionsTest, UserActivityRanksByTheChosenKindAndOpensAUsersHistory)
{
    // Records the keys the section asks for. It is shared because the override keeps its own copy
    // of the lambda, and both have to write to and read from one list.
    auto keys = std::make_shared<QList<UserActivityStatsKey>>();
    start({watchUserActivityStatsCallProvider.overrideWith([keys](foundation::Ref &, const UserActivityStatsKey &key) {
        keys->append(key);
        // The second user has no name. The row must still appear, under the translated "Unknown
        // User", and keep its id for the drill-down.
        return streamOf(QList<UserActivityStats>{{"u1", "Alice Novak", 4, 0, 0, 0, 7}, {"unknown", "", 1, 0, 0, 0, 2}});
    })});
    auto *section = mount(new DashboardUserActivityChart, 420);
    advance(700);
    // Before any tap the section asks for the current month and for created entries. The month is
    // computed from the same fake clock, so the test does not depend on the day it runs.
    const foundation::TimeRange month = foundation::TimeRange::current(Period::month, *clock);
    ASSERT_FALSE(keys->isEmpty());
    EXPECT_EQ(keys->last().range, month);
    EXPECT_EQ(keys->last().types, ModificationTypeSet{ChangelogModificationType::create});
    auto *list = section->findChild<tovrik_ui::CListChart *>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->items().size(), 2);
    EXPECT_EQ(text(list->items()[1]->data().label), "Unknown User");
    shoot("dashboard-user-activity");

    // Printings: the statistic is asked for printing entries alone.
    section->findChild<tovrik_ui::CMultiToggleButton *>("userActivityKind")->tapOption(4);
    settle();
    EXPECT_EQ(keys->last().types, ModificationTypeSet{ChangelogModificationType::printing});
    list = section->findChild<tovrik_ui::CListChart *>();
    ASSERT_NE(list, nullptr);
    // The same colour as the printed series of the activity chart, so a kind of change looks alike
    // in both charts.
    EXPECT_EQ(list->items()[0]->data().color, QColor::fromRgba(0xFFEA4691));

    // The unknown row: the history of the user id "unknown", printings, the whole month.
    list->items()[1]->legend(); // rows exist
    // The row is a real widget and gets a real mouse click, so this covers the way from the click
    // to the filter and not just the callback.
    const tovrik_ui::CListChartData row = list->items()[1]->data();
    QTest::mouseClick(list->items()[1], Qt::LeftButton);
    advance(600);
    ASSERT_TRUE(sheetOpen());
    const OrganizationHistoryFilterState filter = historyFilter();
    EXPECT_EQ(filter.selectedUserIds, QStringList{"unknown"});
    EXPECT_EQ(filter.modificationType, ChangelogModificationType::printing);
    EXPECT_EQ(filter.customAfterDate, DateTime::fromLocalParts(2026, 3, 1));
    EXPECT_EQ(filter.customBeforeDate, DateTime::fromLocalParts(2026, 3, 31, 23, 59, 59, 999000));
    closeSheets();

    // From the month to the week: the current week, Monday to Sunday.
    section->findChild<tovrik_ui::PeriodTimeRangeSelector *>()->periodSelector()->tapOption(1);
    settle();
    ASSERT_TRUE(section->timeRange().has_value());
    EXPECT_EQ(section->timeRange()->period(), Period::week);
    // The clock stands on Saturday 14 March, which lies in the week from the 9th to the 15th. The
    // range's end is the start of its last day; the history filter above is what extends such an
    // end to the day's last moment.
    EXPECT_EQ(section->timeRange()->start(), DateTime::fromLocalParts(2026, 3, 9));
    EXPECT_EQ(section->timeRange()->end(), DateTime::fromLocalParts(2026, 3, 15));
    EXPECT_EQ(keys->last().range, *section->timeRange());
}

TEST_F(DashboardSectionsTest, MissingLabelsShowOnlyTheirNonEmptyGroups)
{
    // The override reads through this pointer each time it runs. A step below changes the
    // statistics in place and then invalidates the provider, which makes it run again with the new
    // numbers.
    auto stats = std::make_shared<MissingLabelsStats>();
    start({watchMissingLabelsStatsCallProvider.overrideWith([stats](foundation::Ref &) { return streamOf(*stats); })});
    const auto cards = [&](QWidget *section) { return section->findChildren<tovrik_ui::CStatCard *>(); };

    // Every item has all its labels: nothing, not even the title.
    auto *none = mount(new DashboardMissingLabelsCard, 800);
    EXPECT_TRUE(cards(none).isEmpty());
    EXPECT_EQ(none->findChild<tovrik_ui::CLabel *>(), nullptr);
    // A widget without height-for-width reports a value that is not positive, so the size hint is
    // used then. Either way the section must take up no height, or an empty gap would remain on
    // the dashboard.
    EXPECT_EQ(none->heightForWidth(800) > 0 ? none->heightForWidth(800) : none->sizeHint().height(), 0);

    // One item without any label: four cards of 1 in one row, the "all" card first.
    delete none;
    *stats = {1, 1, 1, 1, {"i"}, {"i"}, {"i"}, {"i"}};
    container().invalidate(watchMissingLabelsStatsCallProvider);
    auto *one = mount(new DashboardMissingLabelsCard, 800);
    ASSERT_EQ(cards(one).size(), 4);
    EXPECT_EQ(cards(one)[0]->objectName(), "missingAll");
    for (auto *card : cards(one)) {
        EXPECT_TRUE(card->accessibleName().startsWith("1 ")) << card->accessibleName().toStdString();
        // Equal top edges mean that the four cards fit in one row at this width.
        EXPECT_EQ(card->geometry().top(), cards(one)[0]->geometry().top());
    }
    shoot("dashboard-missing-labels");
    EXPECT_TRUE(opensSheet([&] { QTest::mouseClick(one->findChild<tovrik_ui::CStatCard *>("missingType"), Qt::LeftButton); }));

    // Only items without tags: one card, one row high.
    *stats = {0, 0, 2, 0, {}, {}, {"a", "b"}, {}};
    container().invalidate(watchMissingLabelsStatsCallProvider);
    delete one;
    auto *tags = mount(new DashboardMissingLabelsCard, 800);
    ASSERT_EQ(cards(tags).size(), 1);
    EXPECT_EQ(cards(tags)[0]->accessibleName(), "2 Without tags");
    auto *grid = tags->findChild<DashboardCardGrid *>();
    // The expected height is asked of the grid itself for one row at its real width, so rows of
    // hidden cards would show up as extra height.
    EXPECT_EQ(grid->height(), DashboardCardGrid::heightFor(grid->width(), 1));
}

// In a narrow window the incomplete-items cards show their whole titles, on a second line where
// one does not hold them, in English and in Czech.
TEST_F(DashboardSectionsTest, IncompleteItemsCardsShowTheirWholeTitlesInANarrowWindow)
{
    // Built up front, because the loop switches to the Czech texts at its second entry.
    testsupport::await(AppLocale(AppLocale::cs).build());
    start({watchMissingLabelsStatsCallProvider.overrideWith(
        [](foundation::Ref &) { return streamOf(MissingLabelsStats{3, 4, 5, 6, {"a"}, {"b"}, {"c"}, {"d"}}); })});
    auto *section = mount(new DashboardMissingLabelsCard, 420);
    const struct {
        int width;
        AppLocale::Value locale;
        const char *shot;
    } languages[] = {{420, AppLocale::en, "dashboard-incomplete-items-420"},
                     {420, AppLocale::cs, "dashboard-incomplete-items-420-czech"},
                     {760, AppLocale::en, "dashboard-incomplete-items-760"},
                     {760, AppLocale::cs, "dashboard-incomplete-items-760-czech"}};
    // The section is mounted once and then resized and translated in place, so each pass also
    // checks that the cards lay out their titles again.
    for (const auto &language : languages) {
        SCOPED_TRACE(language.shot);
        host().resize(language.width, host().height());
        setTexts(testsupport::appTexts(language.locale));
        advance(300);
        const QList<tovrik_ui::CStatCard *> cards = section->findChildren<tovrik_ui::CStatCard *>();
        ASSERT_EQ(cards.size(), 4);
        for (tovrik_ui::CStatCard *card : cards) {
            // The accessible name is the count, a space and the title. Everything from the first
            // space on is the title, even if it contains spaces itself.
            const QString title = card->accessibleName().section(u' ', 1);
            const tovrik_ui::TextBlock shown(title, tovrik_ui::AppTextStyles::regular14());
            // Measures the title on its own, in its text style and at the width the card gives it.
            // If it needs more lines than the card has reserved, part of it would be cut off.
            EXPECT_LE(shown.lineCount(card->titleRect().width()), card->titleLines()) << title.toStdString();
            EXPECT_LE(card->titleRect().bottom(), card->height()) << title.toStdString();
        }
        // Its title takes two lines in each of the four cases, the wider window included.
        EXPECT_EQ(section->findChild<tovrik_ui::CStatCard *>("missingAll")->titleLines(), 2);
        shoot(QLatin1String(language.shot));
    }
}

TEST_F(DashboardSectionsTest, RecentActivityOpensTheHistoryOrTheChangedRecord)
{
    start();
    auto *section = mount(new DashboardRecentActivity, 420);
    // "All": the whole history, whatever filter was left from before.
    container().notifier(organizationHistoryFilterProvider).setModificationType(ChangelogModificationType::delete_);
    QTest::mouseClick(section->findChild<tovrik_ui::CLabel *>("recentActivityTitle")->textAction(), Qt::LeftButton);
    advance(600);
    EXPECT_TRUE(sheetOpen());
    EXPECT_EQ(historyFilter(), OrganizationHistoryFilterState{});
    closeSheets();

    // The callbacks are taken directly, so the test needs no change entries in the list to tap on.
    const SimpleChangeListCallbacks taps = DashboardRecentActivity::rowCallbacks(section);
    struct Case {
        const char *name;
        std::function<void()> tap;
        OrganizationHistoryFilterState expected;
    };
    ChangelogWithRelatedData printing{};
    // What the tap leaves in the filter depends on the record: a deleted item still has an id to
    // filter by, while a deleted label leads to the unfiltered history. The entries capture locals
    // by reference, which live until the end of the test.
    const Case cases[] = {
        {"a deleted item: its history", [&] { taps.onDeletedItemTap("gone"); }, {.selectedItemIds = QStringList{"gone"}}},
        {"a deleted label: the whole history", [&] { taps.onDeletedLabelTap("old"); }, {}},
        {"a printing: every printing entry", [&] { taps.onPrintingTap(printing); }, {.modificationType = ChangelogModificationType::printing}},
    };
    for (const Case &c : cases) {
        // A leftover filter is planted before each tap. None of the expected filters has a user,
        // so a tap that merely added its own condition to the old state would fail.
        container().notifier(organizationHistoryFilterProvider).setUserIds(QStringList{"someone"});
        c.tap();
        advance(600);
        EXPECT_TRUE(sheetOpen()) << c.name;
        EXPECT_EQ(historyFilter(), c.expected) << c.name;
        closeSheets();
    }
    // An existing item or label: its edit sheet.
    const TranslationsPtr english = testsupport::await(AppLocale(AppLocale::en).build());
    // Fills the register with labels, so that the query below has one to return. The seeding takes
    // its label names from the English texts.
    testsupport::await(container().read(seedLocalModeLabelsUseCaseProvider)->call(SeedColorScheme{0xFF7C7FF2, 0xFF9CA3AF}, english));
    const auto rows = testsupport::await(reg.database->getAll(QStringLiteral("SELECT id FROM labels LIMIT 1")));
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_TRUE(opensSheet([&] { taps.onItemTap("item-1"); }));
    // The label sheet opens once the label is read, which may outlast a drain of the database.
    EXPECT_TRUE(opensSheet([&] {
        // Waits for the sheet inside the callback, because opensSheet() moves time on just once
        // and would look too early.
        taps.onLabelTap(rows.first()["id"].toString(), LabelType::location);
        testsupport::processEventsUntil([&] { return sheetOpen(); });
    }));
}

namespace {

// One point of every bucket, each holding one item.
template <typename Point>
QList<Point> onePerBucket()
{
    // Takes the buckets from the enum itself, so a newly added bucket is included without a change
    // here. The points follow the order of the enum, and the colour test addresses bars by that
    // position.
    QList<Point> points;
    for (const auto bucket : foundation::enumValues<decltype(Point::bucket)>())
        points.append({bucket, 1, {QStringLiteral("item")}});
    return points;
}

} // namespace

// Charts built in the dark scheme and then shown in the light one take the light colours: the
// theme-following buckets (tertiary text, the accent) are not left near-white or dark-blue.
TEST_F(DashboardSectionsTest, ChartsTakeTheirColoursFromTheSchemeInForce)
{
    QList<PrintingTimelinePoint> printing = onePerBucket<PrintingTimelinePoint>();
    // takeLast() removes the point before prepend() puts it in front, so the number of points
    // stays the same. The table below relies on "never" being bar 0.
    printing.prepend(printing.takeLast()); // the statistic delivers "never" first
    start({watchVerificationTimelineCallProvider.overrideWithValue(
               foundation::AsyncValue<QList<VerificationTimelinePoint>>::data(onePerBucket<VerificationTimelinePoint>())),
           watchItemAgeDistributionCallProvider.overrideWithValue(
               foundation::AsyncValue<QList<ItemAgeDistributionPoint>>::data(onePerBucket<ItemAgeDistributionPoint>())),
           printingTimelineProvider.overrideWithValue(foundation::AsyncValue<QList<PrintingTimelinePoint>>::data(printing)),
           watchActivityTimelineCallProvider.overrideWith([](foundation::Ref &, const Period &) { return streamOf(weeklyActivity()); }),
           watchUserActivityStatsCallProvider.overrideWith([](foundation::Ref &, const UserActivityStatsKey &) {
               return streamOf(QList<UserActivityStats>{{"u1", "Alice Novak", 4, 3, 0, 0, 7}});
           })});
    // The dark scheme has to be in force before the sections are created. That way the later
    // switch shows whether colours picked while building are replaced.
    host().theme().setScheme(tovrik_ui::darkColorScheme());
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setSpacing(24);
    const auto add = [&](QWidget *section, const char *name) {
        // The three bucket charts are of the same class, so a search by type could not tell them
        // apart. The object name does.
        section->setObjectName(QLatin1String(name));
        layout->addWidget(section);
    };
    add(new DashboardBucketChart(DashboardBucketChart::Kind::verification), "verification");
    add(new DashboardBucketChart(DashboardBucketChart::Kind::itemAge), "itemAge");
    add(new DashboardBucketChart(DashboardBucketChart::Kind::printing), "printing");
    add(new DashboardActivityChart, "activity");
    add(new DashboardUserActivityChart, "userActivity");
    mount(column, 420);
    advance(700);

    // Searches again on each call, so it finds the current chart even if a change of scheme has
    // replaced the widget.
    const auto chartIn = [&](const char *name) { return column->findChild<QWidget *>(QLatin1String(name))->findChild<tovrik_ui::CBarChart *>(); };
    // The colour of bar (or series) `index` of a chart, and of its legend dot.
    const auto colours = [&](const char *name, int index) -> std::pair<QColor, QColor> {
        tovrik_ui::CBarChart *chart = chartIn(name);
        // A missing chart or a bar out of range gives default colours. These match none of the
        // expected values, so the check fails with its message and the test does not crash.
        if (!chart || index >= chart->legendItems().size())
            return {};
        // In a grouped chart the colour belongs to the series, in a plain one to the single bar.
        const QColor bar = chart->isGrouped() ? chart->series()[index].color : chart->data()[index].color;
        return {bar, chart->legendItems()[index]->options().color};
    };
    struct Case {
        const char *chart;
        int index;
        const char *bucket;
        QRgb light, dark;
    };
    // In the dark scheme the accent has the same value as the primary colour, so the light values
    // are what tells the two apart. The "this week" row must not change at all, which guards
    // against recolouring bars that do not follow the theme.
    const Case cases[] = {
        {"verification", 0, "never verified: tertiary text", 0xFF515663, 0x99FFFFFF},
        {"itemAge", 2, "one month: the accent", 0xFF7C7FF2, 0xFF5155D1},
        {"itemAge", 7, "more than two years: tertiary text", 0xFF515663, 0x99FFFFFF},
        {"printing", 0, "never printed: tertiary text", 0xFF515663, 0x99FFFFFF},
        {"printing", 3, "this month: the accent", 0xFF7C7FF2, 0xFF5155D1},
        {"printing", 2, "this week: primary in both", 0xFF5155D1, 0xFF5155D1},
        {"activity", 1, "modified: the accent", 0xFF7C7FF2, 0xFF5155D1},
    };
    const auto expectSchemeColours = [&](bool dark) {
        for (const Case &c : cases) {
            const auto [bar, dot] = colours(c.chart, c.index);
            EXPECT_EQ(bar.rgba(), dark ? c.dark : c.light) << c.chart << " " << c.bucket;
            EXPECT_EQ(dot.rgba(), dark ? c.dark : c.light) << c.chart << " " << c.bucket << " (legend)";
        }
        // The user activity's "Updates" toggle and rows in the accent.
        auto *kinds = column->findChild<tovrik_ui::CMultiToggleButton *>(QStringLiteral("userActivityKind"));
        auto *rows = column->findChild<DashboardUserActivityChart *>()->findChild<tovrik_ui::CListChart *>();
        // An ASSERT inside a lambda leaves just the lambda, which is enough to keep the two lines
        // below from using a null pointer or an empty list.
        ASSERT_TRUE(kinds && rows && !rows->items().isEmpty());
        EXPECT_EQ(kinds->selectionColor().rgba(), dark ? 0xFF5155D1u : 0xFF7C7FF2u);
        EXPECT_EQ(rows->items()[0]->data().color.rgba(), dark ? 0xFF5155D1u : 0xFF7C7FF2u);
    };
    // Selects the "Updates" kind, the one drawn in the accent colour. The fake user has activity
    // of that kind, so there is a row to check.
    column->findChild<tovrik_ui::CMultiToggleButton *>(QStringLiteral("userActivityKind"))->tapOption(1);
    settle();
    expectSchemeColours(true);

    host().theme().setScheme(tovrik_ui::lightColorScheme());
    settle();
    // The sections are the same ones as before and were not mounted again, so their bars, legend
    // dots and toggle must have followed the theme by themselves.
    expectSchemeColours(false);
    shoot("dashboard-after-dark-to-light");
    // shoot() leaves the light scheme: back to dark once more.
    host().theme().setScheme(tovrik_ui::darkColorScheme());
    settle();
    expectSchemeColours(true);
}
