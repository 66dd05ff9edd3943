// 100,000 item rows streamed from a loopback sync service through the sync worker (its own
// thread, connection and HTTP client) until the checkpoint is committed; against the same rows
// inserted into the raw table one statement per row in one transaction. Both databases carry the
// application's synced schema with its search and hierarchy triggers. Prints the ratio of the two
// and the worker's rows per second.

#include "foundation/logging/logger.h"
#include "tovrik/infrastructure/database/powersync/init_power_sync.h"

#include "replivo/database/power_sync_database.h"
#include "replivo/database/sqlite_connection.h"
#include "replivo/sync/power_sync_backend_connector.h"

#include "support/sync_service/fake_sync_service.h"

#include "bench_item_rows.h"
#include "ratio_reporter.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

constexpr int kRows = 100000;

using bench::itemData;
using bench::itemId;

foundation::LoggerPtr quietLogger()
{
    foundation::LoggerSettings settings;
    settings.useConsoleLogs = false;
    settings.maxHistoryItems = 100;
    return std::make_shared<foundation::Logger>(settings);
}

// Runs the main thread's events (the loopback service answers there) until `done`: it sleeps
// between events instead of spinning, so the waiting costs the worker no processor time; a
// 5 ms tick makes sure the condition is seen again when no event arrives.
void waitUntil(const std::function<bool()> &done)
{
    QTimer tick;
    tick.start(5);
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

template <typename T>
T settle(QFuture<T> future)
{
    waitUntil([&] { return future.isFinished(); });
    if constexpr (!std::is_void_v<T>)
        return future.result();
    else
        future.waitForFinished();
}

// Credentials of the loopback service; nothing to upload.
class BenchConnector final : public replivo::PowerSyncBackendConnector {
public:
    explicit BenchConnector(QString endpoint) : m_endpoint(std::move(endpoint)) {}
    QFuture<Credentials> fetchCredentials() override
    {
        return QtFuture::makeReadyFuture(Credentials(replivo::PowerSyncCredentials(m_endpoint, QStringLiteral("t1"), QStringLiteral("user-1"))));
    }
    QFuture<void> uploadData(replivo::PowerSyncDatabase &) override { return QtFuture::makeReadyFuture(); }

private:
    QString m_endpoint;
};

struct Shared {
    testsupport::FakeSyncService service;
    QList<QVariantList> rows;

    Shared()
    {
        service.acceptToken("t1", "user-1");
        service.setOpsPerLine(100);
        for (int i = 0; i < kRows; ++i) {
            const Json data = itemData(i);
            service.store().put("org-1", "items", itemId(i).toStdString(), data);
            rows.append({itemId(i), QString::fromStdString(data.dump())});
        }
    }
};

Shared *shared = nullptr;

void BM_WorkerStream(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir directory;
        const tovrik::PowerSyncDatabasePtr database =
            settle(tovrik::initPowerSyncAt(directory.filePath(QStringLiteral("bench.db")), true, quietLogger()));
        auto connector = std::make_shared<BenchConnector>(shared->service.endpoint());
        state.ResumeTiming();

        settle(database->connect(connector));
        waitUntil([&] { return database->currentStatus().hasSynced == true; });

        state.PauseTiming();
        const qint64 count = settle(database->get(QStringLiteral("SELECT count(*) FROM items"))).at(0).toLongLong();
        if (count != kRows)
            state.SkipWithError("not every row arrived");
        settle(database->disconnect());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RawTableInsert(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir directory;
        const tovrik::PowerSyncDatabasePtr database =
            settle(tovrik::initPowerSyncAt(directory.filePath(QStringLiteral("bench.db")), true, quietLogger()));
        state.ResumeTiming();

        settle(database->writeTransaction([](replivo::SqliteConnection &c) {
            c.executeBatch(QStringLiteral("INSERT INTO ps_data__items(id, data) VALUES (?, ?)"), shared->rows);
        }));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_RawTableInsert)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_WorkerStream)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Shared instance;
    shared = &instance;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("100,000 rows through the sync worker / into the raw table", "BM_WorkerStream", "BM_RawTableInsert", 2);
    shared = nullptr;
    benchmark::Shutdown();
    return 0;
}
