#include "item_fixtures.h"

#include "support/screen/screen_test.h"
#include "tovrik/presentation/stored_settings.h"

#include "tovrik/core/timing_providers.h"
#include "tovrik/presentation/components/item/item_card.h"
#include "tovrik/presentation/components/tour/showcase_keys.h"
#include "tovrik/presentation/components/tour/themed_showcase.h"
#include "tovrik/presentation/pages/dashboard/home_dashboard.h"
#include "tovrik/presentation/pages/items/items_body_content.h"
#include "tovrik/presentation/providers/feature_tour_providers.h"
#include "tovrik/presentation/providers/items_filter_providers.h"
#include "tovrik/presentation/providers/selected_item.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/utils/text_span_view.h"

using namespace tovrik;
using namespace tovrik_ui;
using namespace itemstest;

namespace {

using ItemsValue = foundation::AsyncValue<QList<ItemWithLabels>>;

// The list and the grid over a fixed value of the filtered items, with the items filter stored in
// the settings.
class ItemsBodyContentTest : public testsupport::ScreenTest {
protected:
    void SetUp() override { setTexts(texts()); }

    void start(const ItemsFilter &filter, ItemsValue items, bool demo = false)
    {
        LocalSettings stored;
        stored.itemsFilter = filter;
        settings = std::make_unique<testsupport::StoredSettings>(stored);
        auto overrides = settings->overrides();
        overrides.push_back(timersProvider.overrideWithValue(std::static_pointer_cast<foundation::Timers>(timers)));
        overrides.push_back(filteredItemsProvider.overrideWithValue(std::move(items)));
        overrides.push_back(isInDemoModeProvider.overrideWithValue(demo));
        overrideProviders(overrides);
    }

    static QString header(ItemsBodyContent *body)
    {
        auto *view = body->findChild<TextSpanView *>(QStringLiteral("searchResults"));
        return view ? view->plainText() : QString();
    }

    static QList<ItemWithLabels> someItems(int count)
    {
        QList<ItemWithLabels> items;
        for (int i = 0; i < count; ++i)
            items.append(item(QStringLiteral("id-%1").arg(i), QStringLiteral("Item %1").arg(i)));
        return items;
    }

    std::unique_ptr<testsupport::StoredSettings> settings;
};

TEST_F(ItemsBodyContentTest, TheDashboardStandsInPlaceOfTheListOnlyWithoutFiltersAndSearch)
{
    const struct {
        const char *name;
        ItemsFilter filter;
        bool due;
    } cases[] = {{"default", ItemsFilter{}, true},
                 {"search only", ItemsFilter{.searchQuery = QStringLiteral("drill")}, false},
                 {"without descendants", ItemsFilter{.includeDescendants = false}, true},
                 {"sorted by name", ItemsFilter{.sortBy = ItemSortField::name}, false},
                 {"show all", ItemsFilter{.showAll = true}, false},
                 {"cleared again", ItemsFilter{}, true}};
    start(ItemsFilter{}, ItemsValue::data({item(QStringLiteral("a"), QStringLiteral("Drill"))}));
    auto *body = mount(new ItemListContent, 400, 700);
    QPointer<HomeDashboard> previous;
    for (const auto &c : cases) {
        container().notifier(itemsFilterProvider).setState(c.filter);
        settle();
        EXPECT_EQ(body->dashboardDue(), c.due) << c.name;
        auto *dashboard = body->findChild<HomeDashboard *>();
        EXPECT_EQ(dashboard != nullptr && dashboard->isVisible(), c.due) << c.name;
        EXPECT_EQ(body->cardsView()->isVisible(), !c.due) << c.name;
        if (c.due) {
            // Each time it becomes due the dashboard is a new one, at its defaults.
            EXPECT_NE(dashboard, previous.data()) << c.name;
            previous = dashboard;
            continue;
        }
        EXPECT_EQ(header(body), QStringLiteral("Search Results (1):")) << c.name;
        ASSERT_NE(body->cardsView()->cardAt(0), nullptr) << c.name;
        // The one card is the tour's target.
        ThemedShowcase *target = ShowcaseKeys::itemCard().currentView();
        ASSERT_NE(target, nullptr) << c.name;
        EXPECT_TRUE(target->isVisible()) << c.name;
        EXPECT_EQ(target->geometry(), body->cardsView()->cardRect(0)) << c.name;
    }
}

TEST_F(ItemsBodyContentTest, TheTourShowsTheListEvenWhenTheDashboardWouldBeDue)
{
    start(ItemsFilter{}, ItemsValue::data({item(QStringLiteral("a"), QStringLiteral("Drill"))}), true);
    auto *body = mount(new ItemListContent, 400, 700);
    EXPECT_FALSE(body->dashboardDue());
    EXPECT_NE(body->cardsView()->cardAt(0), nullptr);
}

// A list that came back empty: "Clear Filters" only while a filter or search is active.
struct NothingFoundCase {
    const char *name;
    ItemsFilter filter;
    bool offered;
};

class NothingFound : public ItemsBodyContentTest, public ::testing::WithParamInterface<NothingFoundCase> {};

TEST_P(NothingFound, OffersClearFiltersOnlyWhileAFilterOrSearchIsActive)
{
    const NothingFoundCase &c = GetParam();
    start(c.filter, ItemsValue::data({}));
    auto *body = mount(new ItemListContent, 400, 700);
    EXPECT_EQ(header(body), QStringLiteral("Search Results (0):"));
    EXPECT_NE(body->findChild<QWidget *>(QStringLiteral("nothingFound")), nullptr);
    EXPECT_FALSE(body->cardsView()->isVisible());
    auto *clear = body->findChild<CButton *>(QStringLiteral("clearFilters"));
    ASSERT_EQ(clear != nullptr, c.offered);
    if (clear) {
        EXPECT_EQ(clear->labelText(), QStringLiteral("Clear Filters"));
        clear->tap();
        settle();
        EXPECT_EQ(container().read(itemsFilterProvider), ItemsFilter{});
    }
}

INSTANTIATE_TEST_SUITE_P(Filters, NothingFound,
                         ::testing::Values(NothingFoundCase{"searchOnly", ItemsFilter{.searchQuery = QStringLiteral("nothing")}, true},
                                           NothingFoundCase{"aLocation", ItemsFilter{.locationIds = QStringList{QStringLiteral("l")}}, true},
                                           // Without any active filter the dashboard stands in place of the list.
                                           NothingFoundCase{"sortedByName", ItemsFilter{.sortBy = ItemSortField::name}, true}),
                         [](const ::testing::TestParamInfo<NothingFoundCase> &info) { return std::string(info.param.name); });

// No list yet: skeletons while it loads, the large spinner while the stream has failed.
struct WaitCase {
    const char *name;
    ItemsValue value;
    const char *shown;
};

class WaitingForItems : public ItemsBodyContentTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitingForItems, ShowsItsStateInPlaceOfTheHeaderAndCards)
{
    const WaitCase &c = GetParam();
    start(ItemsFilter{.showAll = true}, c.value);
    auto *body = mount(new ItemListContent, 400, 700);
    EXPECT_NE(body->findChild<QWidget *>(QLatin1String(c.shown)), nullptr);
    EXPECT_EQ(body->findChild<QWidget *>(QStringLiteral("searchResults")), nullptr);
    EXPECT_FALSE(body->cardsView()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(States, WaitingForItems,
                         ::testing::Values(WaitCase{"loading", ItemsValue::loading(), "itemsSkeleton"},
                                           WaitCase{"failed", ItemsValue::error(std::make_exception_ptr(std::runtime_error("disk I/O error"))),
                                                    "itemsFailed"}),
                         [](const ::testing::TestParamInfo<WaitCase> &info) { return std::string(info.param.name); });

TEST_F(ItemsBodyContentTest, FromAWindowOf1400TapsSelectTilesForTheDetailPanel)
{
    start(ItemsFilter{.showAll = true}, ItemsValue::data(someItems(6)));
    auto *grid = mount(new DesktopItemGridContent, 1400, 800);
    foundation::ProviderSubscription watching = container().listen(selectedItemProvider, [](const std::optional<QString> &) {});
    ItemCard *tile = grid->cardsView()->cardAt(2);
    ASSERT_NE(tile, nullptr);
    tile->tap();
    settle();
    EXPECT_EQ(container().read(selectedItemProvider), QStringLiteral("id-2"));
    EXPECT_TRUE(grid->cardsView()->cardAt(2)->isSelected());
    grid->cardsView()->cardAt(2)->tap();
    settle();
    EXPECT_EQ(container().read(selectedItemProvider), std::nullopt);

    host().resize(1399, host().height());
    settle();
    grid->cardsView()->cardAt(2)->tap();
    settle();
    EXPECT_EQ(container().read(selectedItemProvider), std::nullopt);
}

} // namespace
