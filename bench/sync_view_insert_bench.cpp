// 10,000 item rows inserted in one write transaction through the synced view "items" (raw table,
// sixteen expression indexes, an upload queue entry per row) against the same rows inserted into a
// plain table with the same columns and the same indexes, on the database object's write
// connection. The plain table's indexes are those of the items: the six on one column each, and
// the five of the list's orders, (the instant of a date column, id) with the view's own instant
// expression over the plain column, and (count, id), each also within a location. Prints the
// ratio of the two, medians of runs in random turns; the goal is at most 2x. Times and rates are
// wall times (the rows are written on the database's thread).

#include "replivo/database/chain_gate.h"
#include "tovrik/infrastructure/database/powersync/make_schema.h"

#include "replivo/database/power_sync_database_impl.h"

#include "sync_extension/view_sql.h"

#include "ratio_reporter.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>


namespace {

constexpr int kRows = 10000;

const QStringList kColumns = {"name", "count", "instancesType", "itemId", "description", "expirationDate", "locationId",
                              "lastCheckinDatetime", "typeId", "lastModifiedByUserId", "lastPrintedAt", "lastPrintedCount",
                              "lastPrintedByUserId", "organizationId", "createdAt", "updatedAt"};

QList<QVariantList> makeRows()
{
    QList<QVariantList> rows;
    for (int i = 0; i < kRows; ++i) {
        const QString n = QString::number(i);
        rows.append({QStringLiteral("0b6f3c1e-5d2a-4c8b-9f1e-%1").arg(i, 12, 10, QLatin1Char('0')), "Item " + n, i % 7,
                     QStringLiteral("independent"), "code-" + n, "Description of item " + n, QStringLiteral("2026-05-01T00:00:00.000Z"),
                     "loc-" + QString::number(i % 20), QVariant(), "type-" + QString::number(i % 5), QStringLiteral("user-1"), QVariant(),
                     QVariant(), QVariant(), QStringLiteral("org-1"), QStringLiteral("2026-01-01T10:00:00.000Z"),
                     QStringLiteral("2026-01-01T10:00:00.000Z")});
    }
    return rows;
}

QString insertSql(const QString &table)
{
    QStringList marks;
    for (int i = 0; i <= kColumns.size(); ++i)
        marks.append(QStringLiteral("?"));
    return QStringLiteral("INSERT INTO %1(id, %2) VALUES (%3)").arg(table, kColumns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

class Fixture {
public:
    Fixture()
        : database(directory.filePath(QStringLiteral("bench.db")), tovrik::makeSchema(true), quietLogger()),
          rows(makeRows())
    {
        replivo::awaitAnswer(database.isInitialized());
        QString columns = QStringLiteral("id TEXT PRIMARY KEY NOT NULL");
        for (const QString &column : kColumns)
            columns += QStringLiteral(", %1 %2").arg(column, column.contains(QLatin1String("ount")) ? "INTEGER" : "TEXT");
        QStringList statements = {QStringLiteral("CREATE TABLE plain_items(%1)").arg(columns)};
        for (const char *column : {"typeId", "expirationDate", "organizationId", "itemId", "lastModifiedByUserId", "lastPrintedAt"})
            statements.append(QStringLiteral("CREATE INDEX plain_%1 ON plain_items(%1)").arg(QLatin1String(column)));
        for (const char *column : {"updatedAt", "createdAt", "expirationDate", "lastCheckinDatetime"}) {
            const QString instant = QString::fromStdString(sync_extension::ViewSql::instantExpression(column));
            statements.append(QStringLiteral("CREATE INDEX plain_%1_order ON plain_items(%2, id)").arg(QLatin1String(column), instant));
            statements.append(
                QStringLiteral("CREATE INDEX plain_location_%1_order ON plain_items(locationId, %2, id)").arg(QLatin1String(column), instant));
        }
        statements.append(QStringLiteral("CREATE INDEX plain_count_order ON plain_items(count, id)"));
        statements.append(QStringLiteral("CREATE INDEX plain_location_count_order ON plain_items(locationId, count, id)"));
        replivo::awaitAnswer(database.write([statements](replivo::SqliteConnection &c) { c.executeScript(statements.join(';')); }));
    }

    // Inserts every row into `table` in one transaction, then empties what it filled.
    void insertAll(benchmark::State &state, const QString &table)
    {
        const QString sql = insertSql(table);
        for (auto _ : state) {
            replivo::awaitAnswer(database.writeTransaction([&](replivo::SqliteConnection &c) { c.executeBatch(sql, rows); }));
            state.PauseTiming();
            replivo::awaitAnswer(database.write([table](replivo::SqliteConnection &c) {
                c.executeScript(table == QLatin1String("plain_items")
                                    ? QStringLiteral("DELETE FROM plain_items;")
                                    : QStringLiteral("DELETE FROM ps_data__items; DELETE FROM ps_data_local__local_items; DELETE FROM ps_crud;"));
            }));
            state.ResumeTiming();
        }
        state.SetItemsProcessed(state.iterations() * kRows);
    }

private:
    static foundation::LoggerPtr quietLogger()
    {
        foundation::LoggerSettings settings;
        settings.useConsoleLogs = false;
        return std::make_shared<foundation::Logger>(settings);
    }

    QTemporaryDir directory;

public:
    replivo::PowerSyncDatabaseImpl database;
    QList<QVariantList> rows;
};

Fixture *fixture = nullptr;

void BM_PlainTableInsert(benchmark::State &state) { fixture->insertAll(state, QStringLiteral("plain_items")); }
void BM_SyncedViewInsert(benchmark::State &state) { fixture->insertAll(state, QStringLiteral("items")); }
// For comparison: the local-only copy's view, which queues nothing.
void BM_LocalViewInsert(benchmark::State &state) { fixture->insertAll(state, QStringLiteral("inactive_local_items")); }

BENCHMARK(BM_PlainTableInsert)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_SyncedViewInsert)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_LocalViewInsert)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Seven runs of each in random turns, compared by their medians, so that the load of a shared
    // machine (the disk above all) falls on both sides alike; flags given on the command line win.
    std::vector<char *> args(argv, argv + argc);
    char interleaved[] = "--benchmark_enable_random_interleaving=true";
    char repeated[] = "--benchmark_repetitions=7";
    char medians[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, {interleaved, repeated, medians});
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    Fixture instance;
    fixture = &instance;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("10,000 rows through the synced view / into the plain table", "BM_SyncedViewInsert", "BM_PlainTableInsert", 2);
    fixture = nullptr;
    benchmark::Shutdown();
    return 0;
}
