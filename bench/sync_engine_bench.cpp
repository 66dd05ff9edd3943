// 10,000 item rows delivered to the sync engine as lines of 100 ops each, one powersync_control
// call per line in its own write transaction as the sync loop makes them, until the checkpoint is
// applied; against the same rows inserted into the raw table one statement per row in one
// transaction. Both run under the application's synced schema with its search and hierarchy
// triggers. Prints the ratio of the two and the engine's rows per second.
// Also: one line of 200,000 ops (about 14 MiB), stored over as many control calls as the engine
// asks for; its "longest_hold_ms" counter is the longest of those calls, the longest a local
// write waits for the write lock while the line is stored (the goal: at most 250 ms).

#include "tovrik/infrastructure/database/app_database_migration.h"
#include "tovrik/infrastructure/database/powersync/make_schema.h"

#include "replivo/database/power_sync_database_impl.h"

#include "bench_item_rows.h"
#include "ratio_reporter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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

    // The answer of one control call in its own write transaction.
    std::string answer(const QString &operation, const QVariant &payload)
    {
        return database
            .writeTransaction([&](replivo::SqliteConnection &c) {
                return c.execute(QStringLiteral("SELECT powersync_control(?, ?)"), {operation, payload}).at(0).at(0).toString().toStdString();
            })
            .result();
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

constexpr int kLongLineOps = 200000;

void BM_LongLineLongestWriteHold(benchmark::State &state)
{
    Json ops = Json::array();
    for (int i = 0; i < kLongLineOps; ++i)
        ops.push_back({{"op_id", std::to_string(i + 1)}, {"op", "PUT"}, {"table", "items"}, {"id", "long-" + std::to_string(i)},
                       {"data", itemData(i)}});
    const QString line = QString::fromStdString(Json{{"ops", {{"bucket", "org-1"}, {"ops", ops}}}}.dump());
    const QString checkpoint = QString::fromStdString(
        Json{{"checkpoint", {{"op_id", std::to_string(kLongLineOps)}, {"buckets", {{{"name", "org-1"}, {"priority", 3}, {"count", kLongLineOps}}}}}}}
            .dump());
    double longest = 0;
    double first = 0; // the call that hands over the line (and reads it)
    qint64 calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fixture->control(QStringLiteral("start"), fixture->start);
        fixture->control(QStringLiteral("line_text"), checkpoint);
        state.ResumeTiming();
        QString operation = QStringLiteral("line_text");
        QVariant payload = line;
        for (bool more = true; more;) {
            QElapsedTimer hold;
            hold.start();
            more = fixture->answer(operation, payload).find("ContinueLine") != std::string::npos;
            const double held = hold.nsecsElapsed() / 1e6;
            longest = std::max(longest, held);
            if (operation == QStringLiteral("line_text"))
                first = std::max(first, held);
            ++calls;
            operation = QStringLiteral("line_continue");
            payload = QVariant();
        }
        state.PauseTiming();
        fixture->control(QStringLiteral("stop"), QVariant());
        state.ResumeTiming();
        fixture->clear(state); // pauses the timing itself
    }
    state.counters["longest_hold_ms"] = longest;
    state.counters["first_call_ms"] = first;
    state.counters["calls_per_line"] = double(calls) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * kLongLineOps);
}

BENCHMARK(BM_RawTableInsert)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SyncEngineLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LongLineLongestWriteHold)->Unit(benchmark::kMillisecond)->Iterations(2);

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
