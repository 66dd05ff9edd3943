// A register of 100,000 items with a location tree, types and tags, in local-only mode.
// 1. A full-text search through the items query engine against the bare FTS5 MATCH of the same
//    terms on the same file; the ratio is printed (goal: at most 2x).
// 2. A location subtree (10,000 items) sorted by name (goal for its first page: under 50 ms). The
//    repositories deliver whole lists, so the list through the engine is what a screen waits for;
//    the engine's statement limited to 50 rows shows what the indexes give a reader of one page.
// 3. All items sorted by their update time (every stored date read by instant_micros) against
//    the same statement with SQLite's julianday(), which the engine used before.
// ORDOVA_EXPLAIN=1 prints the query plans; ORDOVA_BENCH_COPY=<file> saves the register for the
// sqlite3 shell.

#include "tovrik/infrastructure/database/app_database.h"
#include "tovrik/infrastructure/database/powersync/init_power_sync.h"
#include "tovrik/infrastructure/repositories/items_repository_impl.h"
#include "tovrik/infrastructure/repositories/label_hierarchy_repository_impl.h"

#include "ratio_reporter.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <iostream>
#include <optional>

using namespace tovrik;

namespace {

constexpr int kItems = 100000;
const QStringList kWords = {"drill", "hammer", "cable", "screw", "lamp", "paper", "glue", "chair", "table", "brush"};

class NoOrganizations : public OrganizationRepository {
public:
    QFuture<bool> exists(const QString &) const override { return readyFuture(false); }
    foundation::Stream<QList<Organization>> watchOrganizations() const override { return {}; }
    foundation::Stream<std::optional<Organization>> watchOrganizationById(const QString &) const override { return {}; }
};

struct Fixture {
    QTemporaryDir directory;
    PowerSyncDatabasePtr database;
    std::shared_ptr<AppDatabase> appDatabase;
    std::shared_ptr<ItemsRepositoryImpl> repository;
    // The same register read as an organisation's (every row's organisation is the empty text), so
    // the filtered query carries the organisation condition it has in synced mode.
    std::shared_ptr<ItemsRepositoryImpl> organisationRepository;

    Fixture()
    {
        foundation::LoggerSettings quiet;
        quiet.useConsoleLogs = false;
        quiet.enabled = false;
        auto logger = std::make_shared<foundation::Logger>(quiet);
        database = initPowerSyncAt(directory.filePath("bench.db"), false, logger).result();
        appDatabase = std::make_shared<AppDatabase>(database);
        appDatabase->opened().waitForFinished();
        database
            ->writeTransaction([](replivo::SqliteConnection &c) {
                const QString label = "INSERT INTO labels (id, type, iconCode, iconBackgroundColor, name, parentId, organizationId, "
                                      "createdAt, updatedAt) VALUES (?, ?, 0, '#ff000000', ?, ?, '', '2026-01-01T00:00:00.000Z', "
                                      "'2026-01-01T00:00:00.000Z')";
                // 10 buildings, each with 10 rooms, each with 5 shelves.
                for (int b = 0; b < 10; ++b) {
                    c.execute(label, {QString("b%1").arg(b), "location", QString("Building %1").arg(b), QVariant()});
                    for (int r = 0; r < 10; ++r) {
                        c.execute(label, {QString("b%1r%2").arg(b).arg(r), "location", QString("Room %1-%2").arg(b).arg(r), QString("b%1").arg(b)});
                        for (int s = 0; s < 5; ++s)
                            c.execute(label, {QString("b%1r%2s%3").arg(b).arg(r).arg(s), "location", QString("Shelf %1-%2-%3").arg(b).arg(r).arg(s),
                                              QString("b%1r%2").arg(b).arg(r)});
                    }
                }
                for (int t = 0; t < 20; ++t)
                    c.execute(label, {QString("t%1").arg(t), "type", QString("Type %1").arg(t), QVariant()});
                for (int g = 0; g < 30; ++g)
                    c.execute(label, {QString("g%1").arg(g), "tag", QString("Tag %1").arg(g), QVariant()});
                QList<QVariantList> items;
                QList<QVariantList> links;
                for (int i = 0; i < kItems; ++i) {
                    const QString id = QStringLiteral("item-%1").arg(i, 6, 10, QLatin1Char('0'));
                    const QString location = QString("b%1r%2s%3").arg(i % 10).arg((i / 10) % 10).arg((i / 100) % 5);
                    items.append({id, kWords[i % kWords.size()] + " " + kWords[(i / 7) % kWords.size()] + " " + QString::number(i), i % 13,
                                  "independent", QStringLiteral("C%1").arg(i, 6, 36, QLatin1Char('0')).toUpper(), "Item number " + QString::number(i),
                                  i % 3 ? QVariant(QString("2026-%1-10T10:00:00.000Z").arg(i % 12 + 1, 2, 10, QLatin1Char('0'))) : QVariant(),
                                  location, QString("t%1").arg(i % 20), "", "2026-01-01T00:00:00.000Z",
                                  QString("2026-01-%1T00:00:00.000 +01:00").arg(i % 28 + 1, 2, 10, QLatin1Char('0'))});
                    links.append({QStringLiteral("link-%1").arg(i), id, QString("g%1").arg(i % 30)});
                }
                c.executeBatch("INSERT INTO items (id, name, count, instancesType, itemId, description, expirationDate, locationId, "
                               "typeId, organizationId, createdAt, updatedAt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                               items);
                c.executeBatch("INSERT INTO items_labels (id, itemId, labelId, organizationId, createdAt, updatedAt) "
                               "VALUES (?, ?, ?, '', '', '')",
                               links);
            })
            .waitForFinished();
        auto hierarchy = std::make_shared<LabelHierarchyRepositoryImpl>(database, QString(), true, logger);
        repository = std::make_shared<ItemsRepositoryImpl>(database, QString(), std::make_shared<NoOrganizations>(), hierarchy, true,
                                                           logger, FtsHelpers(), QString());
        organisationRepository = std::make_shared<ItemsRepositoryImpl>(database, QString(), std::make_shared<NoOrganizations>(), hierarchy,
                                                                       false, logger, FtsHelpers(), QString());
    }

    QList<Item> run(const ItemsFilter &filter, bool withOrganisation = false)
    {
        const auto &engine = withOrganisation ? organisationRepository : repository;
        auto prepared = engine->prepareItemsQuery(filter, "ItemsRepository", "watchItems").result();
        return prepared.run().result();
    }
};

Fixture *fixture = nullptr;

const ItemsFilter kSearch{.searchQuery = QString("drill hammer"), .sortBy = ItemSortField::name, .descending = false};

const ItemsFilter kSubtree{.locationIds = QStringList{"b3"}, .sortBy = ItemSortField::name, .descending = false};

void BM_EngineFullTextSearch(benchmark::State &state)
{
    qsizetype found = 0;
    for (auto _ : state)
        found = fixture->run(kSearch).size();
    state.counters["items"] = double(found);
}

void BM_BareFts5Match(benchmark::State &state)
{
    qsizetype found = 0;
    for (auto _ : state)
        found = fixture->database->getAll("SELECT id FROM fts_items WHERE fts_items MATCH ?", {"\"drill\"* AND \"hammer\"*"}).result().size();
    state.counters["items"] = double(found);
}

// The engine's statement alone, without turning rows into items or the code top-up.
void BM_EngineStatementOnly(benchmark::State &state)
{
    const ItemsSqlQuery query = fixture->repository->buildEnhancedFtsQuery(kSearch).result();
    qsizetype found = 0;
    for (auto _ : state)
        found = fixture->database->getAll(query.sql, query.parameters).result().size();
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
    const auto expanded = fixture->repository->expandFilterHierarchically(kSubtree).result();
    return fixture->repository->buildFilteredQuery(expanded);
}

void BM_LocationSubtreeFirstPageStatement(benchmark::State &state)
{
    const ItemsSqlQuery query = subtreeStatement();
    qsizetype found = 0;
    for (auto _ : state)
        found = fixture->database->getAll(query.sql + " LIMIT 50", query.parameters).result().size();
    state.counters["items"] = double(found);
}

// The subtree's statement alone, without turning rows into items.
void BM_SubtreeStatementOnly(benchmark::State &state)
{
    const ItemsSqlQuery query = subtreeStatement();
    qsizetype found = 0;
    for (auto _ : state)
        found = fixture->database->getAll(query.sql, query.parameters).result().size();
    state.counters["items"] = double(found);
}

const ItemsFilter kByUpdate{.sortBy = ItemSortField::updatedAt, .descending = true};

void BM_SortByUpdateStatement(benchmark::State &state)
{
    const ItemsSqlQuery query = fixture->repository->buildFilteredQuery(kByUpdate);
    qsizetype found = 0;
    for (auto _ : state)
        found = fixture->database->getAll(query.sql, query.parameters).result().size();
    state.counters["items"] = double(found);
}

void BM_SortByUpdateJulianday(benchmark::State &state)
{
    ItemsSqlQuery query = fixture->repository->buildFilteredQuery(kByUpdate);
    query.sql.replace("instant_micros(", "julianday(");
    qsizetype found = 0;
    for (auto _ : state)
        found = fixture->database->getAll(query.sql, query.parameters).result().size();
    state.counters["items"] = double(found);
}

BENCHMARK(BM_EngineFullTextSearch)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareFts5Match)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EngineStatementOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LocationSubtreeList)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LocationSubtreeListWithOrganisation)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SubtreeStatementOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LocationSubtreeFirstPageStatement)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SortByUpdateStatement)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SortByUpdateJulianday)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Fixture instance;
    fixture = &instance;
    if (const QString copy = qEnvironmentVariable("ORDOVA_BENCH_COPY"); !copy.isEmpty())
        instance.database->execute("VACUUM INTO ?", {copy}).waitForFinished();
    if (qEnvironmentVariableIsSet("ORDOVA_EXPLAIN")) {
        const ItemsSqlQuery query = instance.repository->buildEnhancedFtsQuery(kSearch).result();
        for (const auto &row : instance.database->getAll("EXPLAIN QUERY PLAN " + query.sql, query.parameters).result())
            std::cout << row["detail"].toString().toStdString() << std::endl;
        const auto expanded = instance.repository->expandFilterHierarchically(kSubtree).result();
        const ItemsSqlQuery filtered = instance.repository->buildFilteredQuery(expanded);
        for (const auto &row : instance.database->getAll("EXPLAIN QUERY PLAN " + filtered.sql, filtered.parameters).result())
            std::cout << row["detail"].toString().toStdString() << std::endl;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("Full-text search through the engine / bare FTS5 MATCH", "BM_EngineFullTextSearch", "BM_BareFts5Match", 2);
    reporter.printRatio("Sorting 100,000 items by update: instant_micros / julianday", "BM_SortByUpdateStatement", "BM_SortByUpdateJulianday", 1.5);
    fixture = nullptr;
    benchmark::Shutdown();
    return 0;
}
