// The items list of the items screen on the items query bench's register of 100,000 items, in
// local-only mode. The list is read by window: the ids of the whole result, then the rows in view.
// 1. A search typed into the items screen: from the debounced query (the search text applied to
//    the items filter) through the ids provider and the list to its first painted page, against
//    the bare FTS5 MATCH of the same terms in the list's order, limited to the page's rows, in
//    turns in the same run; the ratio of the medians is printed (goal: at most 2x). The whole
//    list, read after the page, ends before the next search.
// 2. A returning user's items screen: a screen made anew over the register of 1,000 and of 100,000
//    items with "show all" by the default sort (the default filter shows the dashboard, not the
//    list), to its first painted page, against the bare statement for that page by the default
//    sort (goal: at most 2x) and against the same at 1,000 items (goal: at most 2x), and beside
//    the same screen made and painted over that page held in memory (the painting's floor).
//    The bare statement of a page without search is the walk of the order's index that stops after
//    the page (for a subtree, the walks of its locations' indexes merged), reading the same rows
//    and columns the page's cards show: the items' columns, their location, type, last editor and
//    tags, in one statement.
// 3. Scrolling the list of 1,000 and of 100,000 items end to end, a screenful per frame, each frame
//    painted once its rows are there, each in a fresh process of its own (this program run with
//    --scroll) over a copy of the register, as the program opens a user's register: the card
//    widgets alive, the rows cached and that process's resident memory at each step are printed
//    (goal: the same small widget count for both, at most 150 MB resident), beside the same process
//    over an empty register (the application's own baseline).
// 4. A common word searched in a small room, a shelf or with a rare tag: the first page through
//    the repository against the same word alone (goal: at most 2x).
// The registers are generated once, by this program run with --make-register, into files of the
// build folder keyed by the generator's source and the item count, and reused by later runs.

#include "replivo/database/chain_gate.h"
#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/infrastructure/database/item_name_keys.h"
#include "tovrik/infrastructure/database/powersync/power_sync_providers.h"
#include "tovrik/infrastructure/database/tables/items_table.h"
#include "tovrik/infrastructure/repositories/items_labels_repository_impl.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"
#include "tovrik/infrastructure/local_storage/adapters/box_adapter_registrar.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_service.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/presentation/components/item/item_card.h"
#include "tovrik/presentation/pages/items/items_body_content.h"
#include "tovrik/presentation/providers/items_filter_providers.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"

#include "bench_app_register.h"
#include "median.h"
#include "process_memory.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <iostream>

using namespace tovrik;

namespace {

constexpr int kWidth = 420, kHeight = 800;

// A register of `items` generated items, or a copy of the register file `copyOf`.
struct Register : bench::AppRegister {
    explicit Register(int items)
        : AppRegister(QStringLiteral("items.db"), [items](const PowerSyncDatabasePtr &database) {
              replivo::awaitAnswer(database->writeTransaction([items](replivo::SqliteConnection &c) { bench::fillRegister(c, items); }));
          })
    {
    }
    explicit Register(const QString &copyOf) : AppRegister(QStringLiteral("items.db"), {}, copyOf) {}
};

// --make-register <file> <items>: generates the register into `file` (through a part file, so that
// an interrupted run leaves no half register behind).
int makeRegister(const QString &file, int items)
{
    {
        Register generated(items);
        const QString part = file + QStringLiteral(".part");
        QFile::remove(part);
        replivo::awaitAnswer(generated.database->writeLock([&](replivo::SqliteConnection &c) { c.execute(QStringLiteral("VACUUM INTO ?"), {part}); }));
        if (!QFile::rename(part, file))
            return 1;
    }
    std::cout << "Register of " << items << " items generated into " << file.toStdString() << ", the generating process "
              << bench::processMemoryKb("VmHWM") / 1024 << " MB resident at most" << std::endl;
    return 0;
}

// The file of the register of `items` generated items, made first if no earlier run made it.
QString registerFile(int items)
{
    const QString file = QCoreApplication::applicationDirPath() +
                         QStringLiteral("/items_page_register_%1_%2.db").arg(items).arg(QStringLiteral(ORDOVA_REGISTER_GENERATOR));
    if (!QFile::exists(file)) {
        QProcess maker;
        maker.setProcessChannelMode(QProcess::ForwardedChannels);
        maker.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--make-register"), file, QString::number(items)});
        if (!maker.waitForFinished(-1) || maker.exitCode() != 0 || !QFile::exists(file)) {
            std::cerr << "could not make the register " << file.toStdString() << std::endl;
            std::exit(1);
        }
    }
    return file;
}

// The items screen's list in a phone-sized window, painted into an image per frame.
class Screen : public QWidget {
public:
    explicit Screen(foundation::ProviderContainer &container) : m_container(container)
    {
        tovrik_ui::AppTheme::install(this, tovrik_ui::lightColorScheme(),
                                     tovrik_ui::TextTable::of(AppLocale(AppLocale::en).buildSync(), QStringLiteral("en")));
        tovrik_ui::ProviderScope::install(this, container);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(16, 0, 16, 0);
        list = new ItemListContent;
        column->addWidget(list);
        resize(kWidth, kHeight);
        show();
    }
    // Whether the list shows the ids the filter's query delivered last, with the rows in view.
    bool showsCurrentList() const
    {
        const auto value = m_container.read(filteredItemIdsProvider);
        ItemCardsView *view = list->cardsView();
        return value.hasValue() && !value.isLoading() && view->isVisible() && view->ids() == value.valueOrNull()->ids &&
               (view->count() == 0 || rowsInViewShown());
    }
    // The first row whose place reaches into view (places run down the list in order).
    int firstInView() const
    {
        ItemCardsView *view = list->cardsView();
        int low = 0, high = int(view->count());
        while (low < high) {
            const int middle = (low + high) / 2;
            if (view->cardRect(middle).bottom() < 0)
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    }
    // Whether every row in view has its card.
    bool rowsInViewShown() const
    {
        ItemCardsView *view = list->cardsView();
        const int height = view->viewport()->height();
        for (int i = firstInView(); i < view->count(); ++i) {
            ItemCard *card = view->cardAt(i);
            if (!card) {
                // Not placed: in view only if the place it would take is.
                const QRect place = view->cardRect(i);
                if (place.bottom() >= 0 && place.top() < height)
                    return false;
                if (place.top() >= height)
                    return true;
                continue;
            }
            if (view->cardRect(i).top() >= height)
                return true;
        }
        return true;
    }
    // The cards whose places lie in view.
    int cardsInView() const
    {
        ItemCardsView *view = list->cardsView();
        int n = 0;
        for (int i = firstInView(); i < view->count() && view->cardRect(i).top() < view->viewport()->height(); ++i)
            n += view->cardAt(i) && view->cardRect(i).bottom() >= 0;
        return n;
    }
    void frame()
    {
        QApplication::processEvents();
        image.fill(Qt::transparent);
        render(&image);
    }
    ItemListContent *list;
    QImage image{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};

private:
    foundation::ProviderContainer &m_container;
};

Register *big = nullptr;

// Searches that each find a few thousand of the generated names.
ItemsFilter searchFilter(int i)
{
    return ItemsFilter{.searchQuery = bench::kWords[i % bench::kWords.size()] + QStringLiteral(" ") + QString::number(i % 9 + 1)};
}

// The bare statement of the ids of the first `rows` rows of `filter`'s list, and the time it takes alone.
struct BareStatement {
    ItemsSqlQuery query;

    // `walkOrder`: the page's statement walks the order's index (else the label lists' indexes
    // find the matches, which it sorts).
    BareStatement(foundation::ProviderContainer &container, const ItemsFilter &filter, int rows, bool walkOrder = true)
    {
        const auto engine = std::dynamic_pointer_cast<ItemsLabelsRepositoryImpl>(container.read(itemsLabelsRepositoryProvider));
        if (filter.searchQuery) {
            // The bare FTS5 MATCH of the search's terms (each matched by the item's own text), in
            // the list's order and limited to the page.
            const QString terms = FtsHelpers().splitAndEscapeTerms(*filter.searchQuery).join(QStringLiteral(" AND "));
            query = {QStringLiteral("SELECT items.id FROM items WHERE items.id IN (SELECT id FROM fts_items WHERE fts_items MATCH ?) "
                                    "ORDER BY %1 LIMIT %2")
                         .arg(ItemsRepositoryImplBase::getOrderingTerm(filter.sortBy, filter.descending))
                         .arg(rows),
                     {terms},
                     {}};
        } else {
            // The walk of the index of the list's order that stops after the page, reading what
            // the page's cards show: the items' columns, their location and type, their last
            // editor and their tags.
            QFuture<std::optional<ItemsFilter>> expanded = engine->expandFilterHierarchically(filter);
            bench::processEventsUntil([&] { return expanded.isFinished(); });
            query = engine->buildFirstPageQueries(replivo::awaitAnswer(expanded), rows, walkOrder).first();
            QStringList columns;
            for (const ColumnDeclaration &column : ItemRow::descriptor().columns())
                columns.append(QStringLiteral("items.") + column.name);
            query.sql = QStringLiteral("SELECT %1, location.*, type.*, user.name AS userName, user.email AS userEmail, "
                                       "(SELECT json_group_array(json_array(tag.id, tag.name, tag.iconCode, tag.iconBackgroundColor)) "
                                       "FROM items_labels CROSS JOIN labels AS tag ON tag.id = items_labels.labelId "
                                       "WHERE items_labels.itemId = items.id AND tag.type = 'tag') AS tags "
                                       "FROM (%2) AS page CROSS JOIN items ON items.id = page.id "
                                       "LEFT JOIN labels AS location ON location.id = items.locationId "
                                       "LEFT JOIN labels AS type ON type.id = items.typeId "
                                       "LEFT JOIN user ON user.id = items.lastModifiedByUserId")
                            .arg(columns.join(QStringLiteral(", ")), query.sql);
        }
    }
    qint64 run(const PowerSyncDatabasePtr &database) const
    {
        QElapsedTimer clock;
        clock.start();
        QFuture<replivo::ResultSet> rows = database->getAll(query.sql, query.parameters);
        bench::processEventsUntil([&] { return rows.isFinished(); });
        benchmark::DoNotOptimize(replivo::awaitAnswer(rows).size());
        return clock.nsecsElapsed();
    }
};

// The whole list, read after the first page, ends before the next measurement.
void waitForTheWholeList(foundation::ProviderContainer &container, const Screen &screen)
{
    bench::processEventsUntil([&] {
        const auto value = container.read(filteredItemIdsProvider);
        return value.hasValue() && value.valueOrNull()->complete && screen.showsCurrentList();
    });
}

// The search through the screen and the bare statement for its first page, for the same filter one
// after the other, in turns (ABBA) so that the load of a shared machine and a warm page cache fall
// on both alike. Times are per search.
void BM_SearchToFirstPaintedPage(benchmark::State &state)
{
    foundation::ProviderContainer container(big->overrides());
    Screen screen(container);
    // The list of the starting filter first, so that its query does not run beside the searches.
    auto &filter = container.notifier(itemsFilterProvider);
    filter.setState(ItemsFilter{.showAll = true});
    bench::processEventsUntil([&] { return screen.showsCurrentList(); });

    const auto throughScreen = [&](const ItemsFilter &search) {
        QElapsedTimer clock;
        clock.start();
        // What the debounce applies after the last keystroke.
        filter.setState(search);
        bench::processEventsUntil([&] { return screen.showsCurrentList(); });
        screen.frame();
        benchmark::DoNotOptimize(screen.image.constBits());
        return clock.nsecsElapsed();
    };

    int i = 0;
    QList<qint64> pageNs, queryNs;
    qsizetype found = 0, pageRows = 0;
    for (auto _ : state) {
        const ItemsFilter search = searchFilter(i);
        // The page is what the screen shows of this search (the statement is built beforehand:
        // only its run is timed).
        const int rows = std::max(1, screen.cardsInView());
        const BareStatement bare(container, search, rows);
        if (i % 4 == 0 || i % 4 == 3) {
            queryNs.append(bare.run(big->database));
            pageNs.append(throughScreen(search));
        } else {
            pageNs.append(throughScreen(search));
            queryNs.append(bare.run(big->database));
        }
        pageRows += screen.cardsInView();
        // The whole list, read after the page, ends before the next search (untimed).
        waitForTheWholeList(container, screen);
        found += screen.list->cardsView()->count();
        ++i;
    }
    const double page = bench::medianMs(pageNs), query = bench::medianMs(queryNs);
    state.counters["items found"] = double(found) / i;
    state.counters["page ms"] = page;
    state.counters["bare ms"] = query;
    std::cout << "Search to the first painted page: " << page << " ms (" << double(found) / i << " found, " << double(pageRows) / i
              << " rows on the page), the bare statement for the page's ids: " << query << " ms, ratio " << page / query
              << "x (goal: at most 2x)" << std::endl;
}

// The painting's own floor: the items screen made anew over the first page of `filter` held in
// memory (its ids and rows read beforehand from `reg`), to its first painted page; the median of runs.
double paintAloneMs(const Register &reg, const ItemsFilter &filter)
{
    ItemIdsReading page;
    QList<ItemWithLabels> rows;
    {
        foundation::ProviderContainer container(reg.overrides());
        const auto engine = container.read(itemsLabelsRepositoryProvider);
        QFuture<std::optional<ItemsFirstPage>> first = engine->firstItems(filter, ItemIdsReading::firstPageRows, ItemIdsReading::firstScreenRows);
        bench::processEventsUntil([&] { return first.isFinished(); });
        const ItemsFirstPage read = replivo::awaitAnswer(first).value_or(ItemsFirstPage{});
        QFuture<QList<ItemWithLabels>> all = engine->getItemsWithLabelsByIds(read.ids);
        bench::processEventsUntil([&] { return all.isFinished(); });
        page = ItemIdsReading::firstPage(read.ids, read.rows);
        rows = replivo::awaitAnswer(all);
    }
    return bench::medianOfRunsMs(15, [&](int) {
        auto overrides = reg.overrides();
        overrides.push_back(watchItemIdsCallProvider.overrideWith(
            [page](foundation::Ref &, const std::optional<ItemsFilter> &) { return foundation::Stream<ItemIdsReading>::value(page); }));
        overrides.push_back(itemRowsReaderProvider.overrideWithValue(itemRowsReaderOver(rows)));
        foundation::ProviderContainer container(overrides);
        container.notifier(itemsFilterProvider).setState(filter);
        Screen screen(container);
        bench::processEventsUntil([&] { return screen.showsCurrentList(); });
        screen.frame();
        benchmark::DoNotOptimize(screen.image.constBits());
    });
}

// A returning user: the items screen made anew over the register of `state.range(0)` items, to
// its first painted page of "show all" by the default sort, against the bare statement for that
// page; in turns as above, medians of the runs. The whole list, read once the page is painted,
// ends before the next run.
void BM_ReturningUserFirstPage(benchmark::State &state)
{
    const int items = int(state.range(0));
    std::unique_ptr<Register> own;
    if (items != bench::kItems)
        own = std::make_unique<Register>(registerFile(items));
    const Register &reg = own ? *own : *big;
    const ItemsFilter showAll{.showAll = true};
    int rows = 0;
    {
        foundation::ProviderContainer container(reg.overrides());
        Screen screen(container);
        container.notifier(itemsFilterProvider).setState(showAll);
        bench::processEventsUntil([&] { return screen.showsCurrentList(); });
        rows = std::max(1, screen.cardsInView());
        waitForTheWholeList(container, screen);
    }
    int i = 0;
    QList<qint64> pageNs, queryNs;
    const auto throughScreen = [&] {
        QElapsedTimer clock;
        clock.start();
        foundation::ProviderContainer container(reg.overrides());
        container.notifier(itemsFilterProvider).setState(showAll);
        Screen screen(container);
        bench::processEventsUntil([&] { return screen.showsCurrentList(); });
        screen.frame();
        benchmark::DoNotOptimize(screen.image.constBits());
        const qint64 ns = clock.nsecsElapsed();
        waitForTheWholeList(container, screen);
        return ns;
    };
    for (auto _ : state) {
        foundation::ProviderContainer container(reg.overrides());
        const BareStatement bare(container, showAll, rows);
        if (i % 4 == 0 || i % 4 == 3) {
            queryNs.append(bare.run(reg.database));
            pageNs.append(throughScreen());
        } else {
            pageNs.append(throughScreen());
            queryNs.append(bare.run(reg.database));
        }
        ++i;
    }
    const double page = bench::medianMs(pageNs), query = bench::medianMs(queryNs);
    const double paint = paintAloneMs(reg, showAll);
    state.counters["page ms"] = page;
    state.counters["bare ms"] = query;
    state.counters["paint alone ms"] = paint;
    // The page at 1,000 items, for the ratio between the sizes.
    static double smallPage = 0;
    std::cout << "Returning user's items screen of " << items << " items (show all, by update time, newest first) to its first painted page: "
              << page << " ms, the bare statement for that page: " << query << " ms, ratio " << page / query
              << "x (goal: at most 2x); the screen made and painted over that page held in memory: " << paint << " ms";
    if (items == 1000)
        smallPage = page;
    else if (smallPage > 0)
        std::cout << "; " << items << "/1,000 items: " << page / smallPage << "x (goal: at most 2x)";
    std::cout << std::endl;
}

// The query plans of the statements of a filter's first page at 100,000 items: the walk of the
// order (a subtree's merge of its locations' walks), and for a filter naming labels the label
// indexes' statement that follows a walk that runs long. A merge's plan repeats for each location:
// its steps are printed once, with their count.
void printPlans(const std::shared_ptr<ItemsLabelsRepositoryImpl> &engine, const PowerSyncDatabasePtr &database, const ItemsFilter &filter)
{
    QFuture<std::optional<ItemsFilter>> expanded = engine->expandFilterHierarchically(filter);
    bench::processEventsUntil([&] { return expanded.isFinished(); });
    const auto print = [&](const char *what, const QList<ItemsSqlQuery> &statements) {
        for (const ItemsSqlQuery &statement : statements) {
            QFuture<replivo::ResultSet> plan = database->getAll(QStringLiteral("EXPLAIN QUERY PLAN ") + statement.sql, statement.parameters);
            bench::processEventsUntil([&] { return plan.isFinished(); });
            const QString sql = statement.sql.size() > 400 ? statement.sql.left(400) + QStringLiteral(" …") : statement.sql;
            std::cout << "    plan of " << what << ": " << sql.toStdString() << std::endl;
            QStringList steps;
            QMap<QString, int> repeats;
            for (const auto &row : replivo::awaitAnswer(plan)) {
                const QString step = row["detail"].toString();
                if (!repeats.contains(step))
                    steps.append(step);
                ++repeats[step];
            }
            for (const QString &step : steps)
                std::cout << "      " << (repeats[step] > 1 ? QString::number(repeats[step]) + QStringLiteral(" × ") : QString()).toStdString()
                          << step.toStdString() << std::endl;
        }
    };
    print("the walk", engine->buildFirstPageQueries(replivo::awaitAnswer(expanded), ItemIdsReading::firstPageRows));
    if (ItemsRepositoryImplBase::namesLabelLists(replivo::awaitAnswer(expanded)))
        print("the sort after a walk that runs long", engine->buildFirstPageQueries(replivo::awaitAnswer(expanded), ItemIdsReading::firstPageRows, false));
}

// The first page (its ids by the walk of the order's index, then its rows with their labels) of each
// sort the items screen offers, over the whole register and over a location subtree, on the
// registers of 1,000 and of 100,000 items, against the bare statement for that page (see 2.
// above); medians of runs in turns.
void BM_FirstPageBySize(benchmark::State &state)
{
    struct Case {
        std::string name;
        ItemsFilter filter;
    };
    // Each sort the screen offers, over the whole register and over a building's subtree (61
    // locations holding a tenth of the items, whose names all sort late).
    const QList<Case> sorts{
        {"update time, newest first", {.showAll = true}},
        {"creation time, newest first", {.sortBy = ItemSortField::createdAt, .showAll = true}},
        {"expiration date, soonest first", {.sortBy = ItemSortField::expirationDate, .descending = false, .showAll = true}},
        {"last check-in, newest first", {.sortBy = ItemSortField::lastCheckinDate, .showAll = true}},
        {"count, highest first", {.sortBy = ItemSortField::count, .showAll = true}},
        {"name, A to Z", {.sortBy = ItemSortField::name, .descending = false, .showAll = true}},
    };
    QList<Case> cases = sorts;
    for (const Case &c : sorts)
        cases.append({"location subtree, " + c.name,
                      c.filter.copyWith({.locationIds = QStringList{"b3"}, .includeDescendants = true, .showAll = false})});
    constexpr int kRows = ItemIdsReading::firstPageRows;
    // Pages of a millisecond or two: many runs, so that the medians hold still between runs.
    constexpr int kRuns = 41;
    Register small(registerFile(1000));
    for (auto _ : state) {
        std::cout << "First page of " << kRows
                  << " items: page at 1,000 | page at 100,000 | bare walk at 1,000 | bare walk at 100,000 | 100,000/1,000 | page/bare "
                     "(the bare walk's own 100,000/1,000)"
                  << std::endl;
        for (const Case &c : cases) {
            double page[2] = {0, 0}, bare[2] = {0, 0};
            for (int size = 0; size < 2; ++size) {
                Register &reg = size ? *big : small;
                foundation::ProviderContainer container(reg.overrides());
                const auto engine = std::dynamic_pointer_cast<ItemsLabelsRepositoryImpl>(container.read(itemsLabelsRepositoryProvider));
                // Keys the register's generator left stale are made before the timing.
                replivo::awaitAnswer(refreshItemNameKeys(reg.database));
                const BareStatement statement(container, c.filter, kRows);
                QList<qint64> pageNs, bareNs;
                // The page as a screen reads it: its ids with their rows in one job (the screen
                // asks for the rows of its first screenful; here all of the page's, as the bare
                // statement reads them).
                const auto throughRepository = [&] {
                    QElapsedTimer clock;
                    clock.start();
                    QFuture<std::optional<ItemsFirstPage>> first = engine->firstItems(c.filter, kRows, kRows);
                    bench::processEventsUntil([&] { return first.isFinished(); });
                    benchmark::DoNotOptimize(replivo::awaitAnswer(first).value_or(ItemsFirstPage{}).rows.size());
                    return clock.nsecsElapsed();
                };
                // Both sides once untimed: the register's pages and its readers' connections warm.
                throughRepository();
                statement.run(reg.database);
                for (int i = 0; i < kRuns; ++i) {
                    if (i % 2) {
                        pageNs.append(throughRepository());
                        bareNs.append(statement.run(reg.database));
                    } else {
                        bareNs.append(statement.run(reg.database));
                        pageNs.append(throughRepository());
                    }
                }
                page[size] = bench::medianMs(pageNs);
                bare[size] = bench::medianMs(bareNs);
            }
            std::cout << "  " << c.name << ": " << page[0] << " ms | " << page[1] << " ms | " << bare[0] << " ms | " << bare[1] << " ms | "
                      << page[1] / page[0] << "x | " << page[1] / bare[1] << "x (goals: at most 2x, at most 2x) (" << bare[1] / bare[0]
                      << "x)" << std::endl;
            {
                foundation::ProviderContainer container(big->overrides());
                printPlans(std::dynamic_pointer_cast<ItemsLabelsRepositoryImpl>(container.read(itemsLabelsRepositoryProvider)),
                           big->database, c.filter);
            }
            state.counters[c.name + " ms"] = page[1];
        }
    }
}

// A common word searched in a small place (a room, a shelf, with a rare tag), against the same
// word alone: the first page (its ids, then its rows) through the repository over 100,000 items,
// medians of runs in turns, each case's ratio against the word alone printed with the goal (at most
// 2x). A search in a place reads its page from the smaller side, the place's items or the word's
// matches; the places here are small, the word is in a fifth of the names.
void BM_SearchInASmallPlace(benchmark::State &state)
{
    struct Case {
        std::string name;
        ItemsFilter filter;
    };
    const ItemsFilter alone{.searchQuery = bench::kWords[0]};
    const QList<Case> cases{
        {"a room (1% of the items)", alone.copyWith({.locationIds = QStringList{"b1r2"}})},
        {"a shelf (0.2%)", alone.copyWith({.locationIds = QStringList{"b1r2s3"}})},
        {"a rare tag (3%)", alone.copyWith({.tagIds = QStringList{"g7"}})},
        {"a room, by name", alone.copyWith({.locationIds = QStringList{"b1r2"}, .sortBy = ItemSortField::name, .descending = false})},
        {"a room and a tag none of its items has", alone.copyWith({.locationIds = QStringList{"b1r2"}, .tagIds = QStringList{"g7"}})},
    };
    constexpr int kRows = ItemIdsReading::firstPageRows;
    constexpr int kRuns = 21;
    constexpr double kGoal = 2;
    foundation::ProviderContainer container(big->overrides());
    const auto engine = std::dynamic_pointer_cast<ItemsLabelsRepositoryImpl>(container.read(itemsLabelsRepositoryProvider));
    replivo::awaitAnswer(refreshItemNameKeys(big->database));
    qsizetype found = 0;
    const auto timed = [&](const ItemsFilter &filter) {
        QElapsedTimer clock;
        clock.start();
        QFuture<std::optional<ItemsFirstPage>> first = engine->firstItems(filter, kRows, kRows);
        bench::processEventsUntil([&] { return first.isFinished(); });
        found = replivo::awaitAnswer(first).value_or(ItemsFirstPage{}).ids.size();
        return clock.nsecsElapsed();
    };
    for (auto _ : state) {
        std::cout << "First page of \"" << alone.searchQuery->toStdString()
                  << "\" in a small place | the word alone | ratio (goal: at most " << kGoal << "x)" << std::endl;
        double worst = 0;
        for (const Case &c : cases) {
            // Both once untimed, then in turns.
            timed(alone);
            timed(c.filter);
            const qsizetype onPage = found;
            QList<qint64> placeNs, aloneNs;
            for (int i = 0; i < kRuns; ++i) {
                if (i % 2) {
                    placeNs.append(timed(c.filter));
                    aloneNs.append(timed(alone));
                } else {
                    aloneNs.append(timed(alone));
                    placeNs.append(timed(c.filter));
                }
            }
            const double place = bench::medianMs(placeNs), word = bench::medianMs(aloneNs), ratio = place / word;
            worst = std::max(worst, ratio);
            std::cout << "  " << c.name << " (" << onPage << " on the page): " << place << " ms | " << word << " ms | " << ratio << "x ("
                      << (ratio <= kGoal ? "within" : "over") << " the goal)" << std::endl;
            state.counters[c.name + " ms"] = place;
            state.counters[c.name + " ratio"] = ratio;
        }
        std::cout << "  the largest ratio: " << worst << "x (goal: at most " << kGoal << "x)" << std::endl;
    }
}

// One figure of a scrolling process, for the benchmark that started it.
void figure(const char *name, double value) { std::cout << "figure " << name << ' ' << value << std::endl; }

// The page cache a connection holds in kB, and its cache and memory-map settings.
void connectionFigures(replivo::SqliteConnection &c, const char *name)
{
    int used = 0, highest = 0;
    sqlite3_db_status(c.handle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
    figure(name, used / 1024.0);
    figure("cacheSize", c.execute(QStringLiteral("PRAGMA cache_size")).at(0).at(0).toDouble());
    figure("mmapSize", c.execute(QStringLiteral("PRAGMA mmap_size")).at(0).at(0).toDouble());
}

// --scroll <register file> <items>: the items screen's list over a copy of the register, shown and
// scrolled end to end; the resident memory (kB) is printed at each step. `atStart` is what the
// process held before Qt started.
int scrollInFreshProcess(const QString &file, int items, long atStart)
{
    figure("start", atStart);
    figure("qt", bench::processMemoryKb());
    Register reg(file);
    figure("opened", bench::processMemoryKb());
    foundation::ProviderContainer container(reg.overrides());
    container.notifier(itemsFilterProvider).setState(ItemsFilter{.showAll = true});
    Screen screen(container);
    ItemCardsView *view = screen.list->cardsView();
    if (items > 0) {
        bench::processEventsUntil([&] { return screen.showsCurrentList() && view->count() == items; });
    } else {
        bench::processEventsUntil([&] {
            const auto value = container.read(filteredItemIdsProvider);
            return value.hasValue() && !value.isLoading();
        });
        QApplication::processEvents();
    }
    screen.frame();
    figure("shown", bench::processMemoryKb());
    figure("shownHeap", double(mallinfo2().uordblks) / 1024);
    int most = 0, frames = 0;
    qsizetype cached = 0;
    long highest = bench::processMemoryKb();
    QElapsedTimer clock;
    clock.start();
    QScrollBar *bar = view->verticalScrollBar();
    while (bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + view->viewport()->height());
        bench::processEventsUntil([&] { return screen.rowsInViewShown(); });
        screen.frame();
        ++frames;
        most = std::max(most, view->cardCount());
        cached = std::max(cached, view->itemsWindow()->cachedRows());
        highest = std::max(highest, bench::processMemoryKb());
    }
    figure("scrollMs", double(clock.elapsed()));
    figure("scrolled", highest);
    figure("end", bench::processMemoryKb());
    const struct mallinfo2 heap = mallinfo2();
    figure("heapUsed", double(heap.uordblks) / 1024);
    figure("heapFree", double(heap.fordblks) / 1024);
    figure("anon", bench::processMemoryKb("RssAnon"));
    figure("file", bench::processMemoryKb("RssFile"));
    replivo::awaitAnswer(reg.database->readLock([](replivo::SqliteConnection &c) { connectionFigures(c, "readerCache"); }));
    replivo::awaitAnswer(reg.database->writeLock([](replivo::SqliteConnection &c) { connectionFigures(c, "writerCache"); }));
    malloc_trim(0);
    figure("trimmed", bench::processMemoryKb());
    figure("peak", bench::processMemoryKb("VmHWM"));
    figure("frames", frames);
    figure("cards", most);
    figure("cached", double(cached));
    return 0;
}

// Scrolling `count` items (0: the empty register) in a fresh process of this program.
void BM_ScrollEndToEnd(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString file = registerFile(count);
    QMap<QString, double> f;
    for (auto _ : state) {
        QProcess run;
        run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--scroll"), file, QString::number(count)});
        if (!run.waitForFinished(-1) || run.exitCode() != 0) {
            state.SkipWithError("the scrolling process failed");
            return;
        }
        for (const QByteArray &line : run.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() == 3 && parts[0] == "figure")
                f[QString::fromLatin1(parts[1])] = parts[2].toDouble();
        }
    }
    const auto mb = [&](const char *step) { return std::lround(f.value(QLatin1String(step)) / 1024); };
    for (const char *step : {"start", "qt", "opened", "shown", "scrolled", "end", "trimmed", "peak"})
        state.counters[std::string(step) + " MB"] = double(mb(step));
    state.counters["cards alive"] = f.value("cards");
    state.counters["rows cached"] = f.value("cached");
    if (count == 0)
        std::cout << "An empty register in a fresh process (the application's baseline): ";
    else
        std::cout << count << " items scrolled end to end in a fresh process in " << f.value("frames") << " frames ("
                  << f.value("scrollMs") << " ms): at most " << f.value("cards") << " card widgets alive, at most "
                  << f.value("cached") << " rows cached; ";
    std::cout << "resident MB: " << mb("start") << " at start, " << mb("qt") << " with Qt, " << mb("opened")
              << " with the register open, " << mb("shown") << " with its first page shown, at most " << mb("scrolled")
              << " while scrolling, " << mb("end") << " after, " << mb("trimmed") << " after malloc_trim; peak " << mb("peak")
              << " (goal: at most 150 MB); at the end " << mb("anon") << " MB anonymous, " << mb("file")
              << " MB mapped from files. Heap in use " << mb("shownHeap") << " MB with the first page shown, " << mb("heapUsed")
              << " MB after the scroll (" << mb("heapFree") << " MB free in it); page cache of a reader " << f.value("readerCache") << " kB, of the writer "
              << f.value("writerCache") << " kB (cache_size " << f.value("cacheSize") << ", mmap_size " << f.value("mmapSize")
              << ")" << std::endl;
}

} // namespace

BENCHMARK(BM_SearchToFirstPaintedPage)->Iterations(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReturningUserFirstPage)->Arg(1000)->Arg(bench::kItems)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPageBySize)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchInASmallPlace)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollEndToEnd)->Arg(0)->Arg(1000)->Arg(bench::kItems)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    const long atStart = bench::processMemoryKb();
    const QByteArray mode = argc >= 4 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "--make-register") {
        QCoreApplication app(argc, argv);
        return makeRegister(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (mode == "--scroll")
        return scrollInFreshProcess(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), atStart);
    // The timed screens reuse freed memory. Otherwise whether a new screen's window and image
    // buffers are faulted in afresh depends on what the heap held before (often at 1,000 items,
    // rarely at 100,000), which on a virtual machine moves a screen's time by up to 15 ms.
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    Register registerOfAll(registerFile(bench::kItems));
    big = &registerOfAll;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
