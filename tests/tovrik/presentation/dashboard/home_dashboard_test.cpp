/*
 * Checks the dashboard in two layers: the pure arithmetic of section placement and card sizes,
 * then real widgets mounted over a register whose providers the fixture overrides. A widget test
 * calls start() first, because widgets read providers and texts once mounted, then mounts, lets
 * pending work finish and only then reads geometry, names or sheets. Figures come either from a
 * fixed statistics value or from the register, which answers asynchronously, so tests on the
 * latter wait for a visible sign of the answer before they judge or take a screenshot.
 */
#include "tovrik/application/use_cases/statistics/statistics_use_case_providers.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/application/use_cases/seed_data/seed_data_use_case_providers.h"
#include "tovrik/application/use_cases/seed_data/seed_local_mode_labels_use_case.h"
#include "tovrik/presentation/components/dashboard/dashboard_activity_chart.h"
#include "tovrik/presentation/components/dashboard/dashboard_bucket_charts.h"
#include "tovrik/presentation/components/dashboard/dashboard_card_grid.h"
#include "tovrik/presentation/components/dashboard/dashboard_summary_cards.h"
#include "tovrik/presentation/pages/dashboard/home_dashboard.h"
#include "tovrik/presentation/pages/dashboard/masonry_grid.h"

#include "support/screen/screen_test.h"
#include "tovrik/presentation/app_texts.h"
#include "tovrik/presentation/screen_register.h"

#include "tovrik_ui/components/charts/c_bar_chart.h"
#include "tovrik_ui/components/charts/c_bar_plot.h"
#include "tovrik_ui/components/charts/c_chart_empty_state.h"
#include "tovrik_ui/components/charts/c_stat_card.h"
#include "tovrik_ui/components/feedback/progress_spinner.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"

#include "support/event_loop.h"

#include "tovrik_ui/time_range_selector/period_selector.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

using namespace tovrik;

TEST(MasonryGridTest, SectionsGoInOrderToTheColumnThatEndsHighest)
{
    struct Case {
        const char *name;
        QList<int> heights;
        int columns;
        QList<int> placed;
    };
    // Two columns, traced with the gap of 48 seen between sections further down: 100 ends the
    // first column at 148, 50 ends the second at 98, 30 moves that to 176, so 80 goes back to the
    // first. Without the gap the second column would end at 80 and take it. An empty section gets
    // -1 and adds neither height nor gap.
    const Case cases[] = {
        {"one column", {100, 50, 30}, 1, {0, 0, 0}},
        {"two columns", {100, 50, 30, 80}, 2, {0, 1, 1, 0}},
        {"a tie goes to the first column", {50, 50, 10}, 2, {0, 1, 0}},
        {"an empty section takes no place", {100, 0, 40, 20}, 2, {0, -1, 1, 1}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MasonryGrid::placement(c.heights, c.columns), c.placed) << c.name;
}

TEST(DashboardCardGridTest, ColumnsAndHeightFollowTheWidth)
{
    struct Case {
        int width, count, columns, height;
    };
    // A card is half as high as wide, with 12 between cards. At 700 wide, four columns leave (700
    // - 3 × 12) / 4 = 166 per card, so a row is 83 high. 499 and 500 lie on either side of the
    // step from two to three columns. One card keeps the width of a four-column card, and no cards
    // give height 0.
    const Case cases[] = {
        {499, 4, 2, 256}, // two rows: 2 × 243.5 / 2 + 12
        {500, 4, 3, 171}, // two rows of three: 2 × 158.67 / 2 + 12
        {700, 4, 4, 83},  // one row
        {700, 1, 4, 83},
        {700, 0, 4, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DashboardCardGrid::columnsFor(c.width), c.columns) << c.width;
        EXPECT_EQ(DashboardCardGrid::heightFor(c.width, c.count), c.height) << c.width << " " << c.count;
    }
}

// Fixture for the widget tests. gtest makes a new instance for each TEST_F, so every test has its
// own register object and its own overrides.
class HomeDashboardTest : public testsupport::ScreenTest {
protected:
    // Call it before mount(). With `stats` the summary figures are fixed, in whatever state the
    // value carries (data, loading or error); without it they are computed from the register.
    void start(std::optional<foundation::AsyncValue<DashboardStats>> stats = std::nullopt)
    {
        auto overrides = reg.overrides();
        // The fixture's own clock and timers replace the application's, cast to the interface
        // types that the providers hold.
        overrides.push_back(clockProvider.overrideWithValue(std::static_pointer_cast<foundation::Clock>(clock)));
        overrides.push_back(timersProvider.overrideWithValue(std::static_pointer_cast<foundation::Timers>(timers)));
        if (stats)
            overrides.push_back(dashboardStatsProvider.overrideWithValue(*stats));
        overrideProviders(overrides);
        setTexts(testsupport::appTexts());
    }
    // gtest calls this before it destroys the fixture, so the drain still has `reg` to work on.
    void TearDown() override { reg.drain(); }

    QWidget *window() { return host().window(); }
    // Looks up by object name, not by visible text, and gives null when no such card is mounted.
    tovrik_ui::CStatCard *card(const char *name) { return window()->findChild<tovrik_ui::CStatCard *>(QLatin1String(name)); }
    // Counts a sheet as open as long as the widget exists, visible or not, so a test that opens
    // several in turn has to delete each one.
    bool sheetOpen() { return window()->findChild<tovrik_ui::PagedModalSheet *>() != nullptr; }
    // The sections read the statistics and the empty history from the register: screenshots
    // wait until the history shows and no section shows its spinner.
    bool showsTheEmptyRegister()
    {
        // Gives false when the limit runs out first, which is why callers assert the result before
        // they take a screenshot.
        return testsupport::processEventsUntil(
            [&] {
                // Searched again on every pass, since sections can swap their widgets while they
                // load. none_of is true for an empty list, so the check for the history's empty
                // list keeps the wait from ending before anything has been built.
                const QList<tovrik_ui::ProgressSpinner *> spinners = window()->findChildren<tovrik_ui::ProgressSpinner *>();
                return window()->findChild<QWidget *>(QStringLiteral("emptyList")) != nullptr &&
                       std::none_of(spinners.begin(), spinners.end(), [](QWidget *spinner) { return spinner->isVisible(); });
            },
            10000);
    }

    testsupport::ScreenRegister reg;
};

TEST_F(HomeDashboardTest, SummaryCardsShowTheCountsAndOpenTheirSheets)
{
    // Four different numbers, so a card that showed its neighbour's figure would fail.
    start(foundation::AsyncValue<DashboardStats>::data({.totalItems = 12, .totalCount = 40, .locationCount = 3, .typeCount = 5}));
    mount(new DashboardSummaryCards, 420, 800);
    EXPECT_EQ(card("summaryItems")->accessibleName(), "12 Items");
    EXPECT_EQ(card("summaryTotalCount")->accessibleName(), "40 Total Count");
    EXPECT_EQ(card("summaryLocations")->accessibleName(), "3 Locations");
    EXPECT_EQ(card("summaryTypes")->accessibleName(), "5 Types");
    // 420 wide: two columns, two rows.
    auto *grid = window()->findChild<DashboardCardGrid *>();
    ASSERT_NE(grid, nullptr);
    // Measured against the grid's real width rather than 420, so the check holds whatever space
    // lies around the grid.
    EXPECT_EQ(grid->height(), DashboardCardGrid::heightFor(grid->width(), 4));
    // Cards fill row by row: items and total count above, locations and types below.
    EXPECT_EQ(card("summaryTypes")->geometry().top(), card("summaryLocations")->geometry().top());
    EXPECT_GT(card("summaryLocations")->geometry().top(), card("summaryItems")->geometry().top());
    shoot("dashboard-summary");
    for (const char *name : {"summaryTotalCount", "summaryLocations"}) {
        QTest::mouseClick(card(name), Qt::LeftButton);
        advance(600);
        EXPECT_TRUE(sheetOpen()) << name;
        // findChildren() returns a list of its own, so deleting sheets does not disturb the loop.
        // If the first sheet stayed, sheetOpen() would be true in the second round whatever the
        // click did.
        for (auto *sheet : window()->findChildren<tovrik_ui::PagedModalSheet *>())
            delete sheet;
        settle();
    }
}

TEST_F(HomeDashboardTest, SummaryCardsWhileLoadingAndAfterAnError)
{
    start(foundation::AsyncValue<DashboardStats>::loading());
    mount(new DashboardSummaryCards, 700, 400);
    ASSERT_NE(card("summaryItems"), nullptr);
    EXPECT_TRUE(card("summaryItems")->isLoading());
    QTest::mouseClick(card("summaryItems"), Qt::LeftButton);
    // As long a wait as where a sheet is expected, so its absence is not just a matter of looking
    // too early.
    advance(600);
    EXPECT_FALSE(sheetOpen());
    shoot("dashboard-loading");
}

TEST_F(HomeDashboardTest, AFailedStatisticShowsADash)
{
    // An error takes the place of the number with a dash and, like loading, leaves the card
    // without a sheet to open.
    start(foundation::AsyncValue<DashboardStats>::error(std::make_exception_ptr(std::runtime_error("no reads"))));
    mount(new DashboardSummaryCards, 700, 400);
    EXPECT_EQ(card("summaryItems")->accessibleName(), "- Items");
    QTest::mouseClick(card("summaryItems"), Qt::LeftButton);
    advance(600);
    EXPECT_FALSE(sheetOpen());
}

TEST_F(HomeDashboardTest, OneColumnBelowAWindowOf768)
{
    start();
    // One pixel below the switch to two columns; the next test takes 768 itself.
    auto *mobile = mount(new HomeDashboard, 767, 900);
    EXPECT_EQ(mobile->grid()->columns(), 1);
    const QList<QWidget *> sections = mobile->grid()->sections();
    // QRect::bottom() is top + height - 1, hence the + 1 before the gap of 48. A section at 16
    // that is 200 high has its bottom at 215, and the next one starts at 264.
    EXPECT_EQ(sections[1]->geometry().top(), sections[0]->geometry().bottom() + 1 + 48);
    ASSERT_TRUE(showsTheEmptyRegister());
    shoot("dashboard-mobile");
}

TEST_F(HomeDashboardTest, TwoColumnsFromAWindowOf768)
{
    start();
    auto *desktop = mount(new HomeDashboard, 768, 900);
    EXPECT_EQ(desktop->grid()->columns(), 2);
    // The summary on the left, the recent activity beside it, both 16 below the top.
    const QList<QWidget *> sections = desktop->grid()->sections();
    // Stops the test here if there are fewer than two sections, as the lines below index both.
    ASSERT_GE(sections.size(), 2);
    EXPECT_EQ(sections[0]->geometry().top(), 16);
    EXPECT_EQ(sections[1]->geometry().top(), 16);
    // Holds with the first section at the grid's left edge: one column width, then the gap of 48.
    EXPECT_EQ(sections[1]->geometry().left(), sections[0]->geometry().width() + 48);
    ASSERT_TRUE(showsTheEmptyRegister());
    shoot("dashboard-empty-register");
}

TEST_F(HomeDashboardTest, BucketChartsShowEveryBucketAndOpenTheItemsOfABar)
{
    // One point per bucket, but only twoToFive has items, so exactly one bar has something to
    // open.
    QList<StockLevelDistributionPoint> stock;
    for (const StockLevelBucket bucket : foundation::enumValues<StockLevelBucket>())
        stock.append({bucket, bucket == StockLevelBucket::twoToFive ? 2 : 0,
                      bucket == StockLevelBucket::twoToFive ? QStringList{"a", "b"} : QStringList{}});
    // build() answers asynchronously, so Czech is awaited here, well before the switch to it at
    // the end.
    testsupport::await(AppLocale(AppLocale::cs).build());
    // Built by hand instead of through start(), which has no room for the two chart overrides. The
    // three charts thus get three sources: expiration reads the empty register, verification stays
    // loading and stock level has fixed points.
    auto overrides = reg.overrides();
    overrides.push_back(clockProvider.overrideWithValue(std::static_pointer_cast<foundation::Clock>(clock)));
    overrides.push_back(timersProvider.overrideWithValue(std::static_pointer_cast<foundation::Timers>(timers)));
    overrides.push_back(watchStockLevelDistributionCallProvider.overrideWithValue(foundation::AsyncValue<QList<StockLevelDistributionPoint>>::data(stock)));
    overrides.push_back(watchVerificationTimelineCallProvider.overrideWithValue(foundation::AsyncValue<QList<VerificationTimelinePoint>>::loading()));
    overrideProviders(overrides);
    setTexts(testsupport::appTexts());
    auto *column = new QWidget;
    // The layout belongs to `column`, so addWidget() makes the charts its children and they live
    // and die with it.
    auto *layout = new QVBoxLayout(column);
    auto *expiration = new DashboardBucketChart(DashboardBucketChart::Kind::expiration);
    auto *verification = new DashboardBucketChart(DashboardBucketChart::Kind::verification);
    auto *stockChart = new DashboardBucketChart(DashboardBucketChart::Kind::stockLevel);
    layout->addWidget(expiration);
    layout->addWidget(verification);
    layout->addWidget(stockChart);
    mount(column, 420);
    reg.drain();
    settle();

    // An empty register: six expiration bars at 0 (no "No expiration"), none offering an action.
    // The register answers from its own thread: on a busy machine later than one drain.
    testsupport::processEventsUntil([&] { return expiration->findChild<tovrik_ui::CBarChart *>() != nullptr; }, 10000);
    settle();
    auto *expirationBars = expiration->findChild<tovrik_ui::CBarChart *>();
    ASSERT_NE(expirationBars, nullptr);
    EXPECT_EQ(expirationBars->dataCount(), 6);
    for (const auto &bar : expirationBars->data())
        EXPECT_EQ(bar.value, 0);
    // Stubs of an all-zero chart stay flat (its axis has no maximum); the legend lists every bucket.
    EXPECT_EQ(expirationBars->legendItems().size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(expirationBars->plot()->rodRect(i, 0).height(), 0) << i;
    // Loading: the spinner 180 high.
    auto *waiting = verification->findChild<tovrik_ui::CChartEmptyState *>();
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(waiting->isLoading());
    shoot("dashboard-bucket-charts");

    // Looked up only after the screenshot, because a change of scheme builds the chart again and
    // an older pointer would no longer be valid.
    auto *stockBars = stockChart->findChild<tovrik_ui::CBarChart *>();
    ASSERT_NE(stockBars, nullptr);
    ASSERT_EQ(stockBars->dataCount(), 7);
    EXPECT_EQ(stockBars->data()[2].label.resolve(testsupport::appTexts()), "2-5");
    // Calls the action directly with a bar's data, so the test does not depend on where the bar is
    // drawn.
    stockBars->options().onAction(stockBars->data()[0]); // "0": no items, nothing opens
    advance(600);
    EXPECT_FALSE(sheetOpen());
    // In Czech the bar still finds its bucket (the chart shown now: the screenshots' last switch
    // of scheme built it again).
    setTexts(testsupport::appTexts(AppLocale::cs));
    stockBars = stockChart->findChild<tovrik_ui::CBarChart *>();
    ASSERT_NE(stockBars, nullptr);
    stockBars->options().onAction(stockBars->data()[2]);
    advance(600);
    EXPECT_TRUE(sheetOpen());
}

TEST_F(HomeDashboardTest, AChosenPeriodSurvivesScrollingOutOfViewAndBack)
{
    start();
    auto *page = mount(new HomeDashboard, 420, 700);
    auto *scroll = page->findChild<QScrollArea *>();
    auto *activity = page->findChild<DashboardActivityChart *>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(activity, nullptr);
    scroll->ensureWidgetVisible(activity);
    settle();
    // Options count from 0, so 2 is the third one, the month.
    activity->findChild<tovrik_ui::PeriodSelector *>()->tapOption(2);
    settle();
    ASSERT_EQ(activity->period(), foundation::Period::month);

    // Out of view (the page's top) and back.
    scroll->verticalScrollBar()->setValue(0);
    settle();
    // Qt clips visibleRegion() by the ancestors, so it is empty once the chart is scrolled away.
    // Without this check the return trip could pass without the chart ever having left the view.
    EXPECT_FALSE(activity->visibleRegion().intersects(scroll->viewport()->rect()));
    scroll->ensureWidgetVisible(activity);
    settle();
    // The same pointer means that the widget was kept, not built again; the chosen period lives in
    // it.
    EXPECT_EQ(page->findChild<DashboardActivityChart *>(), activity);
    EXPECT_EQ(activity->period(), foundation::Period::month);
    EXPECT_EQ(activity->findChild<tovrik_ui::PeriodSelector *>()->selectedIndex(), 2);
}

TEST_F(HomeDashboardTest, DesktopOverTheSeededHomeRegister)
{
    start();
    const TranslationsPtr english = testsupport::await(AppLocale(AppLocale::en).build());
    // Seeding is awaited before the page is mounted, so the page starts over a filled register.
    testsupport::await(container().read(seedLocalModeLabelsUseCaseProvider)->call(SeedColorScheme{0xFF7C7FF2, 0xFF9CA3AF}, english));
    auto *page = mount(new HomeDashboard, 1280, 900);
    reg.drain();
    // The card may not be there yet, hence the null check before its name. The result is not
    // asserted here: after a timeout the expectation on the name below reports what the card
    // shows.
    testsupport::processEventsUntil([&] { return card("summaryItems") && card("summaryItems")->accessibleName() == "5 Items"; }, 10000);
    advance(1000);
    EXPECT_EQ(page->grid()->columns(), 2);
    EXPECT_EQ(card("summaryItems")->accessibleName(), "5 Items");
    // The twelfth section is the printing chart; every seeded item still lacks tags or more.
    EXPECT_EQ(page->grid()->sections().size(), 12);
    shoot("dashboard-desktop");
}
