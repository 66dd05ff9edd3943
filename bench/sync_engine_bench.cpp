// 10,000 item rows delivered to the sync engine as lines of 100 ops each, one powersync_control
// call per line in its own write transaction as the sync loop makes them, until the checkpoint is
// applied; against the same rows inserted into the raw table one statement per row in one
// transaction. Both run under the application's synced schema with its search and hierarchy
// triggers. Prints the ratio of the two and the engine's rows per second.

#include "tovrik/infrastructure/database/app_database_migration.h"
#include "tovrik/infrastructure/database/powersync/make_schema.h"

#include "replivo/database/power_sync_database_impl.h"

#include "bench_item_rows.h"
#include "ratio_reporter.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

constexpr int kRows = 10000;
constexpr int kOpsPerLine = 100;

using bench::itemData;
using bench::itemId;

class Fixture {
public:
    Fixture() : database(directory.filePath(QStringLiteral("bench.db")), tovrik::makeSchema(true), quietLogger())
    {
        database.isInitialized().waitForFinished();
        database.write([](replivo::SqliteConnection &c) { tovrik::migrateAppDatabase(c); }).waitForFinished();
        start = QString::fromStdString(Json{{"app_metadata", Json::object()},
                                            {"parameters", Json::object()},
                                            {"schema", Json::parse(database.schema().toJsonText().toStdString())},
                                            {"include_defaults", true},
                                            {"active_streams", Json::array()}}
                                           .dump());
        lines.append(QString::fromStdString(
            Json{{"checkpoint", {{"op_id", std::to_string(kRows)}, {"buckets", {{{"name", "org-1"}, {"priority", 3}, {"count", kRows}}}}}}}.dump()));
        for (int first = 0; first < kRows; first += kOpsPerLine) {
            Json ops = Json::array();
            for (int i = first; i < first + kOpsPerLine; ++i) {
                ops.push_back({{"op_id", std::to_string(i + 1)}, {"op", "PUT"}, {"table", "items"}, {"id", itemId(i).toStdString()},
                               {"data", itemData(i)}});
                rows.append({itemId(i), QString::fromStdString(itemData(i).dump())});
            }
            lines.append(QString::fromStdString(Json{{"ops", {{"bucket", "org-1"}, {"ops", ops}}}}.dump()));
        }
        lines.append(QString::fromStdString(Json{{"checkpoint_complete", {{"op_id", std::to_string(kRows)}}}}.dump()));
    }

    void control(const QString &operation, const QVariant &payload)
    {
        database.writeTransaction([&](replivo::SqliteConnection &c) { c.execute(QStringLiteral("SELECT powersync_control(?, ?)"), {operation, payload}); })
            .waitForFinished();
    }

    void clear(benchmark::State &state)
    {
        state.PauseTiming();
        database.writeTransaction([](replivo::SqliteConnection &c) { c.execute(QStringLiteral("SELECT powersync_clear(0)")); }).waitForFinished();
        state.ResumeTiming();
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
    QString start;
    QStringList lines;
    QList<QVariantList> rows;
};

Fixture *fixture = nullptr;

void BM_SyncEngineLines(benchmark::State &state)
{
    for (auto _ : state) {
        fixture->control(QStringLiteral("start"), fixture->start);
        for (const QString &line : fixture->lines)
            fixture->control(QStringLiteral("line_text"), line);
        fixture->control(QStringLiteral("stop"), QVariant());
        fixture->clear(state);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RawTableInsert(benchmark::State &state)
{
    for (auto _ : state) {
        fixture->database
            .writeTransaction([](replivo::SqliteConnection &c) {
                c.executeBatch(QStringLiteral("INSERT INTO ps_data__items(id, data) VALUES (?, ?)"), fixture->rows);
            })
            .waitForFinished();
        fixture->clear(state);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_RawTableInsert)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SyncEngineLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Fixture instance;
    fixture = &instance;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("10,000 rows through the sync engine / into the raw table", "BM_SyncEngineLines", "BM_RawTableInsert", 2);
    fixture = nullptr;
    benchmark::Shutdown();
    return 0;
}
