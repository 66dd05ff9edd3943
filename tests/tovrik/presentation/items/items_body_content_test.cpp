/*
 * Checks the widgets that show the filtered items, ItemListContent and DesktopItemGridContent, and
 * what takes the place of the cards: dashboard, empty notice, skeletons or failure. Providers are
 * overridden before the widget is mounted, and changes are followed by settling or by waiting for
 * a card. ItemsBodyContentTest serves one fixed value. LiveItemsTest lets a test change the rows
 * and their order and then publish; the ids travel down a stream, the view asks the reader for the
 * rows it needs, and the answers reach the cards, at once or when the test releases them.
 */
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

#include "foundation/stream_controller.h"
#include "support/event_loop.h"

#include <QPromise>
#include <QScrollBar>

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
        // Kept in a member because the overrides taken from it stay in use after start() returns.
        settings = std::make_unique<testsupport::StoredSettings>(stored);
        auto overrides = settings->overrides();
        overrides.push_back(timersProvider.overrideWithValue(std::static_pointer_cast<foundation::Timers>(timers)));
        // The list by window: its ids, and its rows read from the list itself.
        const QList<ItemWithLabels> rows = items.valueOrNull().value_or(QList<ItemWithLabels>());
        // Loading and error pass through as the same state of the ids reading, with no rows behind
        // them, so the waiting states can be tested through the same override.
        overrides.push_back(filteredItemIdsProvider.overrideWithValue(items.when(
            [](const QList<ItemWithLabels> &list) { return foundation::AsyncValue<ItemIdsReading>::data(itemIdsOf(list)); },
            [](const foundation::StreamError &e) { return foundation::AsyncValue<ItemIdsReading>::error(e); },
            [] { return foundation::AsyncValue<ItemIdsReading>::loading(); })));
        overrides.push_back(itemRowsReaderProvider.overrideWithValue(itemRowsReaderOver(rows)));
        overrides.push_back(isInDemoModeProvider.overrideWithValue(demo));
        overrideProviders(overrides);
    }

    // Empty when there is no header, so a missing one fails the comparison and does not crash the
    // test.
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
    // The cases run in this order on one mounted widget. Each due case after the first follows one
    // that is not due, so the dashboard has to go and come back. Leaving out descendants does not
    // count as a filter here, while a sort by name does end the dashboard.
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
    // QPointer turns null when the old dashboard is deleted. A raw pointer could equal the new
    // dashboard's address if the memory were reused, and the check for a new one would fail by
    // chance.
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
    // The filter is the default one, for which the dashboard is due in the test above; only the
    // demo flag differs.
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
    // An empty result is still a result: the header stays and counts 0, while the cards give way
    // to the notice.
    EXPECT_EQ(header(body), QStringLiteral("Search Results (0):"));
    EXPECT_NE(body->findChild<QWidget *>(QStringLiteral("nothingFound")), nullptr);
    EXPECT_FALSE(body->cardsView()->isVisible());
    auto *clear = body->findChild<CButton *>(QStringLiteral("clearFilters"));
    ASSERT_EQ(clear != nullptr, c.offered);
    if (clear) {
        EXPECT_EQ(clear->labelText(), QStringLiteral("Clear Filters"));
        clear->tap();
        settle();
        // Clearing restores the whole default filter, sort included, as the sortedByName case
        // starts with a sort and no search.
        EXPECT_EQ(container().read(itemsFilterProvider), ItemsFilter{});
    }
}

// The last argument turns each case's name into part of the test's name, where Google Test accepts
// only letters, digits and underscores.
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
    // showAll keeps the dashboard away, which would otherwise stand where the state is expected.
    start(ItemsFilter{.showAll = true}, c.value);
    auto *body = mount(new ItemListContent, 400, 700);
    EXPECT_NE(body->findChild<QWidget *>(QLatin1String(c.shown)), nullptr);
    // Unlike an empty result, a wait has no count to show, so there is no header.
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
    // The second tap on the same tile takes the selection back. The card is looked up again
    // because the view may have changed its cards since.
    grid->cardsView()->cardAt(2)->tap();
    settle();
    EXPECT_EQ(container().read(selectedItemProvider), std::nullopt);

    // One pixel below the limit a tap no longer selects: the selection was cleared above and has
    // to stay empty.
    host().resize(1399, host().height());
    settle();
    grid->cardsView()->cardAt(2)->tap();
    settle();
    EXPECT_EQ(container().read(selectedItemProvider), std::nullopt);
}

// The list over a register that changes: the ids come as readings of a stream, the rows from a
// reader whose answers the test may hold back.
class LiveItemsTest : public ItemsBodyContentTest {
protected:
    // `publishing`: the whole list's first reading is published and its first card awaited.
    void startLive(int count, bool publishing = true)
    {
        // With a count of 300 the ids run from id-000 to id-299; the padding to three digits makes
        // names sort like numbers up to 999. From 1000 on the ids simply grow a digit, as in
        // id-2999.
        for (int i = 0; i < count; ++i) {
            const ItemWithLabels row = item(QStringLiteral("id-%1").arg(i, 3, 10, QLatin1Char('0')),
                                            QStringLiteral("Item %1").arg(i, 3, 10, QLatin1Char('0')));
            // A row lives in two places: order decides which ids are in the list and where, rows
            // holds what is read for them. A test that changes a name and its position has to
            // change both, then publish().
            order.append(row.item.id);
            rows->insert(row.item.id, row);
        }
        LocalSettings stored;
        stored.itemsFilter = ItemsFilter{.sortBy = ItemSortField::name, .descending = false, .showAll = true};
        settings = std::make_unique<testsupport::StoredSettings>(stored);
        auto overrides = settings->overrides();
        overrides.push_back(timersProvider.overrideWithValue(std::static_pointer_cast<foundation::Timers>(timers)));
        overrides.push_back(isInDemoModeProvider.overrideWithValue(false));
        // The filter passed in is ignored: every filter gets the same stream, and the ids come in
        // whatever sequence the test gave them.
        overrides.push_back(watchItemIdsCallProvider.overrideWith(
            [this](foundation::Ref &, const std::optional<ItemsFilter> &) { return readings.stream(); }));
        overrides.push_back(itemRowsReaderProvider.overrideWithValue(ItemRowsReader([this](const QStringList &ids) {
            ++reads;
            // QPromise can't be copied, but the answer may be stored in a std::function, which
            // needs a copyable callable; so the promise is shared.
            auto promise = std::make_shared<QPromise<QList<ItemWithLabels>>>();
            promise->start();
            // Rows are looked up when the answer runs and not when the read is asked, so a held
            // read answers with the rows as they are at its release. Ids without a row are left
            // out, so the result can be shorter than the request.
            const auto answer = [promise, ids, rows = rows] {
                QList<ItemWithLabels> found;
                for (const QString &id : ids)
                    if (rows->contains(id))
                        found.append(rows->value(id));
                promise->addResult(found);
                promise->finish();
            };
            // The future returned below stays unfinished until the test runs the held answer.
            if (holdReads)
                held.append(answer);
            else
                answer();
            return promise->future();
        })));
        overrideProviders(overrides);
        body = mount(new ItemListContent, 400, 700);
        if (!publishing)
            return;
        publish();
        // The rows come through a future, so the first card may need more turns of the event loop
        // than one settle().
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return body->cardsView()->cardAt(0) != nullptr; }));
    }
    // A write or a sync changed the tables: the ids are read again.
    void publish()
    {
        readings.add(ItemIdsReading::of(order));
        settle();
    }
    // Empty while the index has no card, which lets a test poll it until the row arrives.
    QString shownAt(int index) const
    {
        ItemCard *card = body->cardsView()->cardAt(index);
        return card ? card->item().item.id : QString();
    }

    foundation::StreamController<ItemIdsReading> readings{{}, true};
    std::shared_ptr<QHash<QString, ItemWithLabels>> rows = std::make_shared<QHash<QString, ItemWithLabels>>();
    QStringList order;
    bool holdReads = false;
    QList<std::function<void()>> held;
    int reads = 0;
    ItemListContent *body = nullptr;
};

TEST_F(LiveItemsTest, AWriteToAnUnshownRowMovesItIntoViewWhenItsSortKeySaysSo)
{
    startLive(300);
    ItemCardsView *cards = body->cardsView();
    EXPECT_EQ(header(body), "Search Results (300):");
    EXPECT_TRUE(cards->shownItems().size() < 20) << "only the rows near the view are shown";
    EXPECT_LE(cards->itemsWindow()->cachedRows(), 60) << "only the rows near the view are read";
    // The last item, far out of view, is renamed to sort first.
    (*rows)["id-299"].item.name = QStringLiteral("Aardvark");
    // The new name alone moves nothing here: the position comes from order. id-000 is pushed to
    // index 1.
    order.move(order.indexOf("id-299"), 0);
    publish();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return shownAt(0) == "id-299"; }));
    EXPECT_EQ(cards->cardAt(0)->item().item.name, "Aardvark");
    EXPECT_EQ(shownAt(1), "id-000");
    EXPECT_EQ(header(body), "Search Results (300):");
    // A write to a shown row that keeps the order still reaches its card.
    (*rows)["id-000"].item.name = QStringLiteral("Item 000 renamed");
    // The ids are the same as in the last reading; the reading must still lead to the changed row
    // being read again.
    publish();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return cards->cardAt(1)->item().item.name == "Item 000 renamed"; }));
}

TEST_F(LiveItemsTest, ADeletedShownRowLeavesWithoutWaitingForARead)
{
    startLive(300);
    ItemCardsView *cards = body->cardsView();
    ASSERT_EQ(shownAt(1), "id-001");
    // No read answers from now: what follows must come from the ids alone.
    holdReads = true;
    rows->remove("id-001");
    order.removeOne("id-001");
    publish();
    // With id-001 gone, index 1 falls to id-002, whose row was already near the view. Nothing is
    // polled here, as a read that was needed would never finish.
    EXPECT_EQ(shownAt(1), "id-002");
    EXPECT_EQ(shownAt(0), "id-000");
    for (const ItemWithLabels &shown : cards->shownItems())
        EXPECT_NE(shown.item.id, "id-001");
    EXPECT_EQ(header(body), "Search Results (299):");
    for (const auto &answer : held)
        answer();
}

// A first page read with the rows of its leading ids is painted without waiting for a read of
// them; the rows below them come from the reader.
TEST_F(LiveItemsTest, AFirstPageReadWithItsRowsIsShownWithoutAReadOfThem)
{
    startLive(300, false);
    holdReads = true;
    QList<ItemWithLabels> leading;
    for (const QString &id : order.mid(0, ItemIdsReading::firstScreenRows))
        leading.append(rows->value(id));
    readings.add(ItemIdsReading::firstPage(order.mid(0, ItemIdsReading::firstPageRows), leading));
    settle();
    ItemCardsView *cards = body->cardsView();
    const int inView = int(cards->shownItems().size());
    // Guards for the checks below: the view must show some rows, and fewer than came with the
    // page, or the held reader would be needed for the rest.
    ASSERT_GT(inView, 3);
    ASSERT_LT(inView, ItemIdsReading::firstScreenRows);
    for (int i = 0; i < inView; ++i)
        EXPECT_EQ(shownAt(i), order.at(i));
    EXPECT_TRUE(cards->itemsWindow()->isFresh(0, inView - 1));
    // The margin below the view is asked of the reader.
    ASSERT_FALSE(held.isEmpty());
    // Lifted before the answers run, so that a read they set off is answered at once and is not
    // added to the list being walked.
    holdReads = false;
    for (const auto &answer : held)
        answer();
    settle();
    EXPECT_TRUE(cards->itemsWindow()->isFresh(0, inView - 1 + ItemsWindow::margin));
}

// The rest of a first page's list is asked for once the page is painted (not while the list
// cannot paint), once; the whole list's reading that follows is shown with its count.
TEST_F(LiveItemsTest, TheRestOfAFirstPagesListIsReadOnceThePageIsPaintedAndThenShown)
{
    startLive(300, false);
    body->hide();
    int asked = 0;
    ItemIdsReading page = ItemIdsReading::firstPage(order.mid(0, ItemIdsReading::firstPageRows));
    page.readWholeList = [&] {
        ++asked;
        // The whole list arrives on the same stream as the page and takes its place.
        readings.add(ItemIdsReading::of(order));
    };
    readings.add(page);
    settle();
    EXPECT_EQ(asked, 0) << "a hidden list paints nothing";
    // Hiding holds back only the painting: the page's ids are already counted.
    EXPECT_EQ(body->cardsView()->count(), ItemIdsReading::firstPageRows);

    body->show();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return asked > 0; }));
    settle();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(body->cardsView()->count(), 300);
    EXPECT_EQ(header(body), "Search Results (300):");
    EXPECT_EQ(shownAt(0), order.first());
}

TEST_F(LiveItemsTest, ScrollingReadsRowsByWindowAndKeepsTheCacheBounded)
{
    startLive(3000);
    ItemCardsView *cards = body->cardsView();
    QScrollBar *bar = cards->verticalScrollBar();
    int most = 0;
    // One view height per step. The maximum is read anew each time, since it may change as cards
    // are measured.
    while (bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + cards->viewport()->height());
        settle();
        most = std::max(most, int(cards->itemsWindow()->cachedRows()));
    }
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return cards->cardAt(2999) != nullptr; }));
    EXPECT_EQ(shownAt(2999), "id-2999");
    // The peak over the whole scroll, taken after each step, stays near the capacity however many
    // of the 3000 rows pass.
    EXPECT_LE(most, ItemsWindow::capacity + 100);
    EXPECT_GT(reads, 10);
}

} // namespace
