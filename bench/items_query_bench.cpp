// A register of 100,000 items with a location tree, types and tags, in local-only mode.
// 1. A full-text search through the items query engine (the items found, in the list's order)
//    against the floor a developer would write by hand for the same result: the FTS5 MATCH of the
//    same terms joined by row number to the raw table under the items view, each found row's
//    columns read from it, in the name keys' order. The ratio is printed (goal: at most 2x).
// 2. A location subtree (10,000 items) sorted by name (goal for its first page: under 50 ms). The
//    repositories deliver whole lists, so the list through the engine is what a screen waits for;
//    the statements of the first page of 50 rows show what the indexes give a reader of one page.
// 3. All items sorted by their update time (every stored date read by instant_micros) against
//    the same statement with SQLite's julianday(), which the engine used before.
// 4. All items sorted by name in the language's order (the walk of the items' name keys) in English
//    and in Czech, and their first page, against the same statements sorting by the ui_name
//    collation (ICU) and in SQLite's byte order; and making every item's key again after a change
//    of the language.
// ORDOVA_EXPLAIN=1 prints the query plans; ORDOVA_BENCH_COPY=<file> saves the register for the
// sqlite3 shell.

#include "replivo/database/chain_gate.h"
#include "tovrik/infrastructure/database/item_name_keys.h"
#include "tovrik/infrastructure/database/name_collation.h"
#include "tovrik/infrastructure/database/tables/items_table.h"
#include "tovrik/infrastructure/repositories/items_repository_impl.h"
#include "tovrik/infrastructure/repositories/label_hierarchy_repository_impl.h"

#include "bench_register.h"
#include "ratio_reporter.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <iostream>
#include <optional>

using namespace tovrik;

namespace {

struct Fixture {
    QTemporaryDir directory;
    PowerSyncDatabasePtr database;
    std::shared_ptr<ItemsRepositoryImpl> repository;
    // The same register read as an organisation's (every row's organisation is the empty text), so
    // the filtered query carries the organisation condition it has in synced mode.
    std::shared_ptr<ItemsRepositoryImpl> organisationRepository;

    Fixture()
    {
        const auto logger = bench::quietLogger();
        database = bench::openRegisterDatabase(directory.filePath("bench.db"), logger);
        replivo::awaitAnswer(database->writeTransaction([](replivo::SqliteConnection &c) { bench::fillRegister(c); }));
        auto hierarchy = std::make_shared<LabelHierarchyRepositoryImpl>(database, QString(), true, logger);
        repository = std::make_shared<ItemsRepositoryImpl>(database, QString(), std::make_shared<bench::NoOrganizations>(), hierarchy, true,
                                                           logger, FtsHelpers(), QString());
        organisationRepository = std::make_shared<ItemsRepositoryImpl>(database, QString(), std::make_shared<bench::NoOrganizations>(),
                                                                       hierarchy, false, logger, FtsHelpers(), QString());
    }

    QList<Item> run(const ItemsFilter &filter, bool withOrganisation = false)
    {
        const auto &engine = withOrganisation ? organisationRepository : repository;
        auto prepared = replivo::awaitAnswer(engine->prepareItemsQuery(filter, "ItemsRepository", "watchItems"));
        return replivo::awaitAnswer(prepared.run());
    }
};

Fixture *fixture = nullptr;

const ItemsFilter kSearch{.searchQuery = QString("drill hammer"), .sortBy = ItemSortField::name, .descending = false};

const ItemsFilter kSubtree{.locationIds = QStringList{"b3"}, .sortBy = ItemSortField::name, .descending = false};

void BM_EngineFullTextSearch(benchmark::State &state)
{
    // The keys are made once, when the list is first sorted by name.
    replivo::awaitAnswer(refreshItemNameKeys(fixture->database));
    qsizetype found = 0;
    for (auto _ : state)
        found = fixture->run(kSearch).size();
    state.counters["items"] = double(found);
}

// The floor of the search: the same items with the same columns in the same order, read by hand.
// The register is local-only, so the items view reads the local raw table, whose rows the full-text
// index keys by their negated row number.
void BM_BareFts5Match(benchmark::State &state)
{
    QStringList columns{QStringLiteral("raw.id")};
    for (const ColumnDeclaration &column : ItemRow::descriptor().columns()) {
        if (column.name != QLatin1String("id"))
            columns.append(QStringLiteral("CAST(json_extract(raw.data, '$.%1') AS %2)")
                               .arg(column.name, column.kind == ColumnKind::integer || column.kind == ColumnKind::boolean
                                                     ? QStringLiteral("INTEGER")
                                                     : QStringLiteral("TEXT")));
    }
    const QString sql = QStringLiteral("SELECT %1 FROM fts_items CROSS JOIN ps_data_local__local_items AS raw ON raw.rowid = -fts_items.rowid "
                                       "CROSS JOIN item_name_keys ON item_name_keys.id = raw.id WHERE fts_items MATCH ? "
                                       "ORDER BY item_name_keys.key, raw.id")
                            .arg(columns.join(QStringLiteral(", ")));
    replivo::awaitAnswer(refreshItemNameKeys(fixture->database));
    qsizetype found = 0;
    for (auto _ : state)
        found = replivo::awaitAnswer(fixture->database->getAll(sql, {"\"drill\"* AND \"hammer\"*"})).size();
    state.counters["items"] = double(found);
}

// The engine's statement alone, without turning rows into items or the code top-up.
void BM_EngineStatementOnly(benchmark::State &state)
{
    const ItemsSqlQuery query = replivo::awaitAnswer(fixture->repository->buildEnhancedFtsQuery(kSearch));
    qsizetype found = 0;
    for (auto _ : state)
        found = replivo::awaitAnswer(fixture->database->getAll(query.sql, query.parameters)).size();
    state.counters["items"] = double(found);
}

void BM_LocationSubtreeList(benchmark::State &state)
{
    qsizetype matched = 0;
    for (auto _ : state)
        matched = fixture->run(kSubtree).size();
    state.counters["items"] = double(matched);
}

// As in synced mode: the organisation condition must not take the place of the location index.
void BM_LocationSubtreeListWithOrganisation(benchmark::State &state)
{
    qsizetype matched = 0;
    for (auto _ : state)
        matched = fixture->run(kSubtree, true).size();
    state.counters["items"] = double(matched);
}

ItemsSqlQuery subtreeStatement()
{
    const auto expanded = replivo::awaitAnswer(fixture->repository->expandFilterHierarchically(kSubtree));
    return fixture->repository->buildFilteredQuery(expanded);
}

// The statements of the subtree's first page (the walks of its locations merged), in turn.
void BM_LocationSubtreeFirstPageStatement(benchmark::State &state)
{
    replivo::awaitAnswer(refreshItemNameKeys(fixture->database));
    const QList<ItemsSqlQuery> pages =
        fixture->repository->buildFirstPageQueries(replivo::awaitAnswer(fixture->repository->expandFilterHierarchically(kSubtree)), 50);
    qsizetype found = 0;
    for (auto _ : state) {
        found = 0;
        for (const ItemsSqlQuery &page : pages)
            if (found < 50)
                found += replivo::awaitAnswer(fixture->database->getAll(page.sql, page.parameters)).size();
    }
    state.counters["items"] = double(found);
}

// The subtree's statement alone, without turning rows into items.
void BM_SubtreeStatementOnly(benchmark::State &state)
{
    const ItemsSqlQuery query = subtreeStatement();
    qsizetype found = 0;
    for (auto _ : state)
        found = replivo::awaitAnswer(fixture->database->getAll(query.sql, query.parameters)).size();
    state.counters["items"] = double(found);
}

const ItemsFilter kByUpdate{.sortBy = ItemSortField::updatedAt, .descending = true};

void BM_SortByUpdateStatement(benchmark::State &state)
{
    const ItemsSqlQuery query = fixture->repository->buildFilteredQuery(kByUpdate);
    qsizetype found = 0;
    for (auto _ : state)
        found = replivo::awaitAnswer(fixture->database->getAll(query.sql, query.parameters)).size();
    state.counters["items"] = double(found);
}

void BM_SortByUpdateJulianday(benchmark::State &state)
{
    ItemsSqlQuery query = fixture->repository->buildFilteredQuery(kByUpdate);
    query.sql.replace("instant_micros(", "julianday(");
    qsizetype found = 0;
    for (auto _ : state)
        found = replivo::awaitAnswer(fixture->database->getAll(query.sql, query.parameters)).size();
    state.counters["items"] = double(found);
}

const ItemsFilter kByName{.sortBy = ItemSortField::name, .descending = false};

enum class NameOrder { keys, collation, bytes };

// The whole register by name in `language`: by the engine's statement (the walk of the name keys,
// made current beforehand), by the ui_name collation, or by bytes; `limit` 0 reads every row.
void sortByName(benchmark::State &state, const QString &language, NameOrder order, int limit)
{
    ItemsSqlQuery query = limit > 0 ? fixture->repository->buildFirstPageQueries(kByName, limit).first()
                                    : fixture->repository->buildFilteredQuery(kByName);
    if (order != NameOrder::keys) {
        query.sql.replace(QStringLiteral("item_name_keys CROSS JOIN items ON items.id = item_name_keys.id"), QStringLiteral("items"));
        query.sql.replace(QStringLiteral("items CROSS JOIN item_name_keys ON item_name_keys.id = items.id"), QStringLiteral("items"));
        query.sql.replace(itemNameKeysOrder(false), nameOrderOf(QStringLiteral("items.name")) +
                                                       (order == NameOrder::bytes ? QStringLiteral(" COLLATE BINARY") : QString()) +
                                                       QStringLiteral(" ASC, items.id ASC"));
    }
    const QString before = nameCollationLanguage();
    setNameCollationLanguage(language);
    replivo::awaitAnswer(refreshItemNameKeys(fixture->database));
    qsizetype found = 0;
    for (auto _ : state)
        found = replivo::awaitAnswer(fixture->database->getAll(query.sql, query.parameters)).size();
    setNameCollationLanguage(before);
    state.counters["items"] = double(found);
}

void BM_SortByNameEnglish(benchmark::State &state) { sortByName(state, QStringLiteral("en"), NameOrder::keys, 0); }
void BM_SortByNameCzech(benchmark::State &state) { sortByName(state, QStringLiteral("cs"), NameOrder::keys, 0); }
void BM_SortByNameCzechCollation(benchmark::State &state) { sortByName(state, QStringLiteral("cs"), NameOrder::collation, 0); }
void BM_SortByNameBytes(benchmark::State &state) { sortByName(state, QString(), NameOrder::bytes, 0); }
void BM_SortByNameFirstPageCzech(benchmark::State &state) { sortByName(state, QStringLiteral("cs"), NameOrder::keys, 50); }
void BM_SortByNameFirstPageCzechCollation(benchmark::State &state) { sortByName(state, QStringLiteral("cs"), NameOrder::collation, 50); }
void BM_SortByNameFirstPageBytes(benchmark::State &state) { sortByName(state, QString(), NameOrder::bytes, 50); }

// Every item's key made again, as after a change of the language (English and Czech in turn).
void BM_NameKeysAfterALanguageChange(benchmark::State &state)
{
    const QString before = nameCollationLanguage();
    int i = 0;
    for (auto _ : state) {
        setNameCollationLanguage(i++ % 2 ? QStringLiteral("cs") : QStringLiteral("en"));
        replivo::awaitAnswer(refreshItemNameKeys(fixture->database));
    }
    setNameCollationLanguage(before);
}

BENCHMARK(BM_EngineFullTextSearch)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_BareFts5Match)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_EngineStatementOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_LocationSubtreeList)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LocationSubtreeListWithOrganisation)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SubtreeStatementOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LocationSubtreeFirstPageStatement)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SortByUpdateStatement)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SortByUpdateJulianday)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SortByNameEnglish)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SortByNameCzech)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SortByNameCzechCollation)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SortByNameBytes)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SortByNameFirstPageCzech)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SortByNameFirstPageCzechCollation)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SortByNameFirstPageBytes)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_NameKeysAfterALanguageChange)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Fixture instance;
    fixture = &instance;
    if (const QString copy = qEnvironmentVariable("ORDOVA_BENCH_COPY"); !copy.isEmpty()) {
        replivo::awaitAnswer(refreshItemNameKeys(instance.database));
        replivo::awaitAnswer(instance.database->execute("VACUUM INTO ?", {copy}));
    }
    if (qEnvironmentVariableIsSet("ORDOVA_EXPLAIN")) {
        const ItemsSqlQuery query = replivo::awaitAnswer(instance.repository->buildEnhancedFtsQuery(kSearch));
        for (const auto &row : replivo::awaitAnswer(instance.database->getAll("EXPLAIN QUERY PLAN " + query.sql, query.parameters)))
            std::cout << row["detail"].toString().toStdString() << std::endl;
        const auto expanded = replivo::awaitAnswer(instance.repository->expandFilterHierarchically(kSubtree));
        const ItemsSqlQuery filtered = instance.repository->buildFilteredQuery(expanded);
        for (const auto &row : replivo::awaitAnswer(instance.database->getAll("EXPLAIN QUERY PLAN " + filtered.sql, filtered.parameters)))
            std::cout << row["detail"].toString().toStdString() << std::endl;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("Full-text search through the engine / bare FTS5 MATCH", "BM_EngineFullTextSearch", "BM_BareFts5Match", 2);
    reporter.printRatio("Sorting 100,000 items by update: instant_micros / julianday", "BM_SortByUpdateStatement", "BM_SortByUpdateJulianday", 1.5);
    reporter.printRatio("Sorting 100,000 items by name: Czech name keys / bytes", "BM_SortByNameCzech", "BM_SortByNameBytes");
    reporter.printRatio("Sorting 100,000 items by name: Czech name keys / Czech collation", "BM_SortByNameCzech", "BM_SortByNameCzechCollation");
    reporter.printRatio("First page of 50 by name: Czech name keys / bytes", "BM_SortByNameFirstPageCzech", "BM_SortByNameFirstPageBytes");
    reporter.printRatio("First page of 50 by name: Czech name keys / Czech collation", "BM_SortByNameFirstPageCzech",
                        "BM_SortByNameFirstPageCzechCollation");
    fixture = nullptr;
    benchmark::Shutdown();
    return 0;
}
