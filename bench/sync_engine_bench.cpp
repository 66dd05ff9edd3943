// 10,000 item rows delivered to the sync engine as lines of 100 ops each, one powersync_control
// call per line in its own write transaction as the sync loop makes them, until the checkpoint is
// applied; against the same rows inserted into the raw table one statement per row in one
// transaction. Both run under the application's synced schema with its search and hierarchy
// triggers. Prints the ratio of the two and the engine's rows per second.
// Also: one line of 200,000 ops (about 80 MiB), handed over as the sync loop does it, through the
// sync worker's own connection: read by the extension outside any write transaction, then stored
// over as many "line_continue" calls as it asks for, each in its own write transaction under the
// write mutex. Its "longest_hold_ms" counter is the longest of those transactions, the longest a
// local write waits for the write lock while the line is stored (the goal: at most 250 ms);
// "read_ms" is the reading, which holds up no write.

#include "replivo/database/chain_gate.h"
#include "tovrik/infrastructure/database/app_database_migration.h"
#include "tovrik/infrastructure/database/powersync/make_schema.h"

#include "replivo/database/power_sync_database_impl.h"
#include "replivo/sync/bucket_storage.h"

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
        replivo::awaitAnswer(database.isInitialized());
        replivo::awaitAnswer(database.write([](replivo::SqliteConnection &c) { tovrik::migrateAppDatabase(c); }));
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
        replivo::awaitAnswer(database.writeTransaction([&](replivo::SqliteConnection &c) { c.execute(QStringLiteral("SELECT powersync_control(?, ?)"), {operation, payload}); }));
    }

    void clear(benchmark::State &state)
    {
        state.PauseTiming();
        replivo::awaitAnswer(database.writeTransaction([](replivo::SqliteConnection &c) { c.execute(QStringLiteral("SELECT powersync_clear(0)")); }));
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
        replivo::awaitAnswer(fixture->database
            .writeTransaction([](replivo::SqliteConnection &c) {
                c.executeBatch(QStringLiteral("INSERT INTO ps_data__items(id, data) VALUES (?, ?)"), fixture->rows);
            }));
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
    const QByteArray line = QByteArray::fromStdString(Json{{"ops", {{"bucket", "org-1"}, {"ops", ops}}}}.dump());
    ops = Json();
    const QByteArray checkpoint = QByteArray::fromStdString(
        Json{{"checkpoint", {{"op_id", std::to_string(kLongLineOps)}, {"buckets", {{{"name", "org-1"}, {"priority", 3}, {"count", kLongLineOps}}}}}}}
            .dump());
    // The sync worker's connection, used as the sync loop uses it.
    const std::shared_ptr<replivo::BucketStorage> storage =
        replivo::BucketStorage::open(fixture->database.isolateConnectionFactory(), QStringLiteral("bench-sync"));
    double longest = 0;
    double read = 0;
    qint64 calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        storage->control(QStringLiteral("start"), fixture->start.toUtf8());
        storage->control(QStringLiteral("line_text"), checkpoint);
        state.ResumeTiming();
        QElapsedTimer reading;
        reading.start();
        bool more = storage->readLine(line, false).contains("ContinueLine");
        read = std::max(read, reading.nsecsElapsed() / 1e6);
        while (more) {
            QElapsedTimer hold;
            hold.start();
            more = storage->control(QStringLiteral("line_continue")).contains("ContinueLine");
            longest = std::max(longest, hold.nsecsElapsed() / 1e6);
            ++calls;
        }
        state.PauseTiming();
        storage->control(QStringLiteral("stop"));
        state.ResumeTiming();
        fixture->clear(state); // pauses the timing itself
    }
    state.counters["longest_hold_ms"] = longest;
    state.counters["read_ms"] = read;
    state.counters["calls_per_line"] = double(calls) / double(state.iterations());
    state.counters["line_mib"] = double(line.size()) / (1024.0 * 1024.0);
    state.SetItemsProcessed(state.iterations() * kLongLineOps);
}

// The work runs on the database's thread: wall time, so that the rows per second are what a
// user waits for rather than the main thread's CPU time.
BENCHMARK(BM_RawTableInsert)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_SyncEngineLines)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_LongLineLongestWriteHold)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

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
