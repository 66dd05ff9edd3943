// Items files of 2,000 and 20,000 rows (name, code, location, type, quantity, two tags,
// description) through the whole import: reading the text, validation against the register and
// the one write transaction of the items, their tag links and their change entries; against the
// same rows (each item, its two links, its change entry) inserted by a bare loop through the
// database object in one transaction, one prepared statement per table. Local-only mode.
// Goals: import at most 3x the bare loop; 20,000 rows at most 11x the time of 2,000.
// Each size is timed warm: one untimed run first, and freed memory is kept for reuse. Otherwise
// the 2,000-row runs reuse the heap and page cache the earlier runs left, while the single
// 20,000-row run faults its memory in afresh, which on a virtual machine costs a second or more.

#include "replivo/database/chain_gate.h"
#include "tovrik/infrastructure/database/app_database.h"
#include "tovrik/infrastructure/database/powersync/init_power_sync.h"
#include "tovrik/infrastructure/import/import_repository_impl.h"
#include "tovrik/infrastructure/repositories/changelog_repository_impl.h"
#include "tovrik/infrastructure/repositories/items_labels_repository_impl.h"
#include "tovrik/infrastructure/repositories/items_repository_impl.h"
#include "tovrik/infrastructure/repositories/label_hierarchy_repository_impl.h"
#include "tovrik/infrastructure/repositories/labels_repository_impl.h"

#include "bench_register.h"
#include "ratio_reporter.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <stdexcept>

using namespace tovrik;

namespace {

QString itemsFile(int rows)
{
    QString text = QStringLiteral("name,code,location,type,quantity,tags,description\n");
    for (int i = 0; i < rows; ++i)
        text += QStringLiteral("Item %1,CODE-%1,Room %2,Type %3,%4,\"Tag %5,Tag %6\",Description of item %1\n")
                    .arg(i)
                    .arg(i % 50)
                    .arg(i % 20)
                    .arg(i % 4 + 1)
                    .arg(i % 30)
                    .arg((i + 7) % 30);
    return text;
}

struct Fixture {
    QTemporaryDir directory;
    PowerSyncDatabasePtr database;
    std::shared_ptr<ImportRepositoryImpl> importRepository;
    // The import's progress reports arrive through the event loop, after the import has returned.
    int progressReports = 0;

    Fixture()
    {
        foundation::LoggerSettings quiet;
        quiet.useConsoleLogs = false;
        quiet.enabled = false;
        auto logger = std::make_shared<foundation::Logger>(quiet);
        database = replivo::awaitAnswer(initPowerSyncAt(directory.filePath("bench.db"), false, logger));
        auto appDatabase = std::make_shared<AppDatabase>(database);
        replivo::awaitAnswer(appDatabase->opened());
        replivo::awaitAnswer(database
            ->writeTransaction([](replivo::SqliteConnection &c) {
                const QString label = "INSERT INTO labels (id, type, iconCode, iconBackgroundColor, name, parentId, organizationId, "
                                      "createdAt, updatedAt) VALUES (?, ?, 0, '#ff000000', ?, NULL, '', '2026-01-01T00:00:00.000Z', "
                                      "'2026-01-01T00:00:00.000Z')";
                for (int r = 0; r < 50; ++r)
                    c.execute(label, {QString("r%1").arg(r), "location", QString("Room %1").arg(r)});
                for (int t = 0; t < 20; ++t)
                    c.execute(label, {QString("t%1").arg(t), "type", QString("Type %1").arg(t)});
                for (int g = 0; g < 30; ++g)
                    c.execute(label, {QString("g%1").arg(g), "tag", QString("Tag %1").arg(g)});
            }));
        const auto organizations = std::make_shared<bench::NoOrganizations>();
        const auto hierarchy = std::make_shared<LabelHierarchyRepositoryImpl>(database, QString(), true, logger);
        ImportExecutor::Repositories repositories{
            .labels = std::make_shared<LabelsRepositoryImpl>(database, QString(), organizations, true, logger),
            .items = std::make_shared<ItemsRepositoryImpl>(database, QString(), organizations, hierarchy, true, logger, FtsHelpers(),
                                                           QStringLiteral("user-1")),
            .changelogs = std::make_shared<ChangelogRepositoryImpl>(appDatabase, QString(), organizations, true, logger),
            .itemLabels = std::make_shared<ItemsLabelsRepositoryImpl>(database, QString(), organizations, hierarchy, true, logger,
                                                                      FtsHelpers(), QStringLiteral("user-1")),
        };
        // The Czech words load on the event loop.
        const auto words = loadImportWords();
        while (!words.isFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        importRepository = std::make_shared<ImportRepositoryImpl>(
            database, QString(), organizations, true, logger, words, [] { return QStringLiteral("user-1"); },
            [] { return std::optional<QString>(QStringLiteral("Ann")); }, repositories,
            ImportRepositoryImpl::Options{.maxItemRows = 20000});
    }

    void empty()
    {
        replivo::awaitAnswer(database
            ->writeTransaction([](replivo::SqliteConnection &c) {
                c.executeScript(QStringLiteral("DELETE FROM items_labels; DELETE FROM changelog; DELETE FROM items;"));
            }));
    }

    void import(const QString &text)
    {
        // Nothing of a running import needs the main thread's event loop (its progress reports
        // queue up there until the iteration's pause), so the main thread just waits.
        const auto read = replivo::awaitAnswer(importRepository->parseItemsFile(text, QStringLiteral("items.csv")).run());
        if (read.isLeft())
            throw std::runtime_error(read.left()->toString().toStdString());
        const auto validated = replivo::awaitAnswer(importRepository->validateItemReferences(read.right()).run());
        if (validated.isLeft() || validated.right().errorCount() > 0)
            throw std::runtime_error("validation failed");
        const auto done = replivo::awaitAnswer(importRepository->executeItemsImport(validated.right(), [this](int, int) { ++progressReports; }).run());
        if (done.isLeft())
            throw std::runtime_error(done.left()->toString().toStdString());
    }

    // The rows the import writes for the file, as plain values: every item column, two links per
    // item and a change entry per item.
    struct BareRows {
        QList<QVariantList> items, links, entries;
    };
    static BareRows bareRows(int rows)
    {
        BareRows bare;
        const QString time = QStringLiteral("2026-01-01T10:00:00.000+01:00");
        for (int i = 0; i < rows; ++i) {
            const QString id = QStringLiteral("0b6f3c1e-5d2a-4c8b-9f1e-%1").arg(i, 12, 10, QLatin1Char('0'));
            const int quantity = i % 4 + 1;
            bare.items.append({id, QStringLiteral("Item %1").arg(i), quantity, quantity < 2 ? "independent" : "shared",
                               QStringLiteral("CODE-%1").arg(i), QStringLiteral("Description of item %1").arg(i), QVariant(), QVariant(),
                               QStringLiteral("r%1").arg(i % 50), QStringLiteral("t%1").arg(i % 20), QStringLiteral("user-1"), QVariant(),
                               QVariant(), QVariant(), QString(""), time, time});
            for (const int tag : {i % 30, (i + 7) % 30})
                bare.links.append({QStringLiteral("link-%1-%2").arg(i).arg(tag), id, QStringLiteral("g%1").arg(tag), QString(""), time, time});
            const QString data = QStringLiteral("{\"name\":{\"oldValue\":null,\"newValue\":\"Item %1\"},\"itemId\":{\"oldValue\":null,"
                                                "\"newValue\":\"CODE-%1\"},\"count\":{\"oldValue\":null,\"newValue\":\"%2\"},"
                                                "\"locationId\":{\"oldValue\":null,\"newValue\":\"r%3\"},\"typeId\":{\"oldValue\":null,"
                                                "\"newValue\":\"t%4\"}}")
                                     .arg(i)
                                     .arg(quantity)
                                     .arg(i % 50)
                                     .arg(i % 20);
            bare.entries.append({QStringLiteral("entry-%1").arg(i), data, "item", id, "data", "create", QStringLiteral("user-1"),
                                 QStringLiteral("Ann"), QString(""), time, time});
        }
        return bare;
    }

    void bareLoop(const BareRows &rows)
    {
        replivo::awaitAnswer(database
            ->writeTransaction([&rows](replivo::SqliteConnection &c) {
                c.executeBatch(QStringLiteral("INSERT INTO items (id, name, count, instancesType, itemId, description, expirationDate, "
                                              "lastCheckinDatetime, locationId, typeId, lastModifiedByUserId, lastPrintedAt, "
                                              "lastPrintedCount, lastPrintedByUserId, organizationId, createdAt, updatedAt) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                               rows.items);
                c.executeBatch(QStringLiteral("INSERT INTO items_labels (id, itemId, labelId, organizationId, createdAt, updatedAt) "
                                              "VALUES (?, ?, ?, ?, ?, ?)"),
                               rows.links);
                c.executeBatch(QStringLiteral("INSERT INTO changelog (id, data, elementType, elementId, type, modificationType, userId, "
                                              "userName, organizationId, createdAt, updatedAt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                               rows.entries);
            }));
    }
};

Fixture *fixture = nullptr;

void BM_Import(benchmark::State &state)
{
    const QString text = itemsFile(int(state.range(0)));
    fixture->import(text); // untimed, so that both sizes are timed warm
    QCoreApplication::processEvents();
    fixture->empty();
    for (auto _ : state) {
        fixture->import(text);
        state.PauseTiming();
        QCoreApplication::processEvents(); // the queued progress reports
        fixture->empty();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BareInsert(benchmark::State &state)
{
    const Fixture::BareRows rows = Fixture::bareRows(int(state.range(0)));
    fixture->bareLoop(rows); // untimed, as for the import
    fixture->empty();
    for (auto _ : state) {
        fixture->bareLoop(rows);
        state.PauseTiming();
        fixture->empty();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_Import)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();
BENCHMARK(BM_BareInsert)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    benchmark::Initialize(&argc, argv);
    Fixture instance;
    fixture = &instance;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("2,000 rows: import / bare loop", "BM_Import/2000", "BM_BareInsert/2000", 3);
    reporter.printRatio("20,000 rows: import / bare loop", "BM_Import/20000", "BM_BareInsert/20000", 3);
    reporter.printRatio("import: 20,000 rows / 2,000 rows", "BM_Import/20000", "BM_Import/2000", 11);
    fixture = nullptr;
    benchmark::Shutdown();
    return 0;
}
