// "Select all" over the register of 100,000 items, then a group action on the selection:
// 1. Deleting the selected items through the items repository (their ids bound as one list)
//    against the bare statements (goal: at most 2x).
// 2. Re-tagging them through the items-with-labels repository (their links replaced by two tags,
//    each item stamped) against the bare statements doing the same (goal: at most 2x).
// The bare statements are what a developer would write for the same effect on the same synced
// views, in one transaction: one prepared statement per row (per link inserted), each finding its
// row by its own id's index. Their organisation condition is `+organizationId`, as in the
// repositories: every row of a register shares its organisation, and with `organizationId = ?`
// SQLite may walk the organisation's index instead, reading every link of the register for each
// item (over 100 ms a row). The views' triggers write the same raw rows (and, in a synced register,
// the same upload-queue entries) on both sides.
// Each run works on a fresh copy of the items; the medians of a few runs are compared.
// ORDOVA_EXPLAIN=1 prints the query plans of the list statements and of the bare one-row ones.

#include "replivo/database/chain_gate.h"
#include "tovrik/infrastructure/database/bound_list.h"
#include "tovrik/infrastructure/repositories/items_labels_repository_impl.h"
#include "tovrik/infrastructure/repositories/items_repository_impl.h"
#include "tovrik/infrastructure/repositories/label_hierarchy_repository_impl.h"

#include "bench_register.h"
#include "ratio_reporter.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <iostream>

using namespace tovrik;

namespace {

const QStringList kTags{QStringLiteral("g1"), QStringLiteral("g2")};
const QString kStamp = QStringLiteral("2026-03-10T12:00:00.000Z");
const QString kBareLinksDelete = QStringLiteral("DELETE FROM items_labels WHERE itemId = ? AND +organizationId = ''");
const QString kBareItemDelete = QStringLiteral("DELETE FROM items WHERE id = ? AND +organizationId = ''");
const QString kBareStamp = QStringLiteral("UPDATE items SET lastModifiedByUserId = '', updatedAt = ? WHERE id = ? AND +organizationId = ''");

struct Fixture {
    QTemporaryDir directory;
    PowerSyncDatabasePtr database;
    std::shared_ptr<ItemsRepositoryImpl> items;
    std::shared_ptr<ItemsLabelsRepositoryImpl> itemsLabels;
    QStringList selected;

    Fixture()
    {
        const auto logger = bench::quietLogger();
        database = bench::openRegisterDatabase(directory.filePath("bench.db"), logger);
        write([](replivo::SqliteConnection &c) { bench::fillRegister(c); });
        auto hierarchy = std::make_shared<LabelHierarchyRepositoryImpl>(database, QString(), true, logger);
        const auto organizations = std::make_shared<bench::NoOrganizations>();
        items = std::make_shared<ItemsRepositoryImpl>(database, QString(), organizations, hierarchy, true, logger, FtsHelpers(), QString());
        itemsLabels = std::make_shared<ItemsLabelsRepositoryImpl>(database, QString(), organizations, hierarchy, true, logger, FtsHelpers(), QString());
        for (int i = 0; i < bench::kItems; ++i)
            selected.append(bench::itemIdOf(i));
    }

    template <typename F>
    void write(F action)
    {
        replivo::awaitAnswer(database->writeTransaction(action));
    }

    // The register's items back, after a run deleted them.
    void ensureItems()
    {
        write([](replivo::SqliteConnection &c) {
            if (c.execute(QStringLiteral("SELECT count(*) FROM items")).at(0).at(0).toInt() == 0)
                bench::fillItems(c);
        });
    }
};

Fixture *fixture = nullptr;

QList<QVariantList> oneValueEach(const QStringList &values)
{
    QList<QVariantList> rows;
    rows.reserve(values.size());
    for (const QString &value : values)
        rows.append({value});
    return rows;
}

void BM_BulkDeleteThroughRepository(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        fixture->ensureItems();
        state.ResumeTiming();
        const auto deleted = replivo::awaitAnswer(fixture->items->bulkDeleteItems(fixture->selected).run());
        if (deleted.isLeft() || deleted.right() != bench::kItems)
            state.SkipWithError("the repository did not delete the items");
    }
}

void BM_BulkDeleteBareStatements(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        fixture->ensureItems();
        state.ResumeTiming();
        fixture->write([](replivo::SqliteConnection &c) {
            const QList<QVariantList> ids = oneValueEach(fixture->selected);
            c.executeBatch(kBareLinksDelete, ids);
            c.executeBatch(kBareItemDelete, ids);
        });
    }
}

void BM_RetagThroughRepository(benchmark::State &state)
{
    fixture->ensureItems();
    for (auto _ : state) {
        if (replivo::awaitAnswer(fixture->itemsLabels->bulkSetItemTags(fixture->selected, kTags).run()).isLeft())
            state.SkipWithError("the repository did not tag the items");
    }
}

void BM_RetagBareStatements(benchmark::State &state)
{
    fixture->ensureItems();
    for (auto _ : state) {
        fixture->write([](replivo::SqliteConnection &c) {
            const QList<QVariantList> ids = oneValueEach(fixture->selected);
            c.executeBatch(kBareLinksDelete, ids);
            QList<QVariantList> links;
            QList<QVariantList> stamps;
            links.reserve(ids.size() * kTags.size());
            stamps.reserve(ids.size());
            int link = 0;
            for (const QString &id : fixture->selected) {
                for (const QString &tag : kTags)
                    links.append({QStringLiteral("bare-link-%1").arg(link++), id, tag, kStamp});
                stamps.append({kStamp, id});
            }
            c.executeBatch(QStringLiteral("INSERT INTO items_labels (id, itemId, labelId, organizationId, createdAt, updatedAt) "
                                          "VALUES (?1, ?2, ?3, '', ?4, ?4)"),
                           links);
            c.executeBatch(kBareStamp, stamps);
        });
    }
}

BENCHMARK(BM_BulkDeleteThroughRepository)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BulkDeleteBareStatements)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RetagThroughRepository)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RetagBareStatements)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// The plans of the statements that take the selection as one list and of the bare one-row
// statements: each must look its ids up in an index, not scan the table.
void explain(Fixture &instance)
{
    const QVariant list = boundList(instance.selected);
    const QString statements[] = {
        QStringLiteral("DELETE FROM items_labels WHERE %1 AND +organizationId = ''").arg(inBoundList(QStringLiteral("itemId"))),
        QStringLiteral("DELETE FROM items WHERE %1 AND +organizationId = ''").arg(inBoundList(QStringLiteral("id"))),
        QStringLiteral("SELECT * FROM items WHERE ") + inBoundList(QStringLiteral("items.id")) + QStringLiteral(" ORDER BY items.updatedAt"),
        kBareLinksDelete,
        kBareItemDelete,
    };
    for (const QString &sql : statements) {
        std::cout << sql.toStdString() << std::endl;
        for (const auto &row : replivo::awaitAnswer(instance.database->getAll("EXPLAIN QUERY PLAN " + sql, {list})))
            std::cout << "  " << row["detail"].toString().toStdString() << std::endl;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Fixture instance;
    fixture = &instance;
    if (qEnvironmentVariableIsSet("ORDOVA_EXPLAIN"))
        explain(instance);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("Deleting 100,000 selected items: repository / bare statements", "BM_BulkDeleteThroughRepository",
                        "BM_BulkDeleteBareStatements", 2);
    reporter.printRatio("Re-tagging 100,000 selected items: repository / bare statements", "BM_RetagThroughRepository",
                        "BM_RetagBareStatements", 2);
    fixture = nullptr;
    benchmark::Shutdown();
    return 0;
}
