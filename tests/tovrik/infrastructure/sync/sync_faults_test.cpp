// The whole sync path under seeded faults of the sync service and the backend, with local inserts,
// edits and deletes and edits on the service's side going on meanwhile: a row with a queued local
// change always shows that change, and in the end the upload queue is empty and both registers
// hold the same rows with the same values in every column. Each seed orders the faults and the
// writes differently; a failure names its seed.
#include "sync_state_fixture.h"

#include "tovrik/infrastructure/database/fts5_tables.h"

#include "support/qt_printers.h"
#include "support/sync_service/fake_sync_service.h"

#include <nlohmann/json.hpp>

#include <QMutex>
#include <QRandomGenerator>

#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>

using namespace tovrik;
using namespace testsupport;

namespace {

class SyncFaults : public AccountFixture, public ::testing::WithParamInterface<quint32> {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        service.store().setBucketsOf("u1", {"org1"});
        service.setKeepaliveInterval(std::chrono::milliseconds(300));
        backend.handle("GET", QStringLiteral("/auth/token"), [this](const RecordedRequest &) {
            const std::string token = "tok-" + std::to_string(++tokens);
            service.acceptToken(token, "u1");
            return ServerAnswer::json(200, foundation::OrderedJson{{"token", token}});
        });
        backend.handle("POST", QStringLiteral("/data"), [this](const RecordedRequest &request) { return upload(request); });
    }
    void TearDown() override
    {
        openUploads();
        if (database)
            await(database->disconnect(), 15000);
        AccountFixture::TearDown();
    }

    // Uploads that arrive while held wait in the backend until the gate opens.
    void holdUploads()
    {
        std::lock_guard lock(gateMutex);
        uploadsHeld = true;
    }
    void openUploads()
    {
        {
            std::lock_guard lock(gateMutex);
            uploadsHeld = false;
        }
        gateOpened.notify_all();
    }

    // Seeded: 15 % answer 500, 10 % answer 401, 10 % apply the batch and lose the answer.
    ServerAnswer upload(const RecordedRequest &request)
    {
        {
            std::unique_lock lock(gateMutex);
            if (uploadsHeld) {
                ++uploadsWaiting;
                gateOpened.wait(lock, [this] { return !uploadsHeld; });
            }
        }
        QMutexLocker lock(&mutex);
        const quint32 roll = injectFaults ? random.bounded(100u) : 100u;
        if (roll < 15) {
            ++faults["data 500"];
            return ServerAnswer::json(500, foundation::OrderedJson{{"code", "INTERNAL"}});
        }
        if (roll < 25) {
            ++faults["data 401"];
            return ServerAnswer::json(401, foundation::OrderedJson{{"code", "UNAUTHORIZED"}});
        }
        const nlohmann::json body = nlohmann::json::parse(request.body.toStdString());
        service.store().applyBatch("org1", body);
        for (const nlohmann::json &item : body.at("batch"))
            ++delivered[item.at("id").get<std::string>()];
        if (roll < 35) {
            ++faults["data answer lost"];
            return ServerAnswer::json(500, foundation::OrderedJson{{"code", "GATEWAY"}});
        }
        return ServerAnswer::json(200, foundation::OrderedJson{{"success", true}, {"processed", body.at("batch").size()}});
    }

    // A seeded run of stream faults, one per stream request: drops mid-stream, 500, 401 and stalls.
    void scriptStreamFaults(int count)
    {
        for (int i = 0; i < count; ++i) {
            FakeSyncService::Script script;
            switch (random.bounded(4u)) {
            case 0:
                script.dropAfterBytes = 40 + random.bounded(400u);
                streamFaults.push_back("stream drop");
                break;
            case 1:
                script.status = 500;
                script.body = R"({"error":"internal"})";
                streamFaults.push_back("stream 500");
                break;
            case 2:
                script.status = 401;
                script.body = R"({"error":"token expired"})";
                streamFaults.push_back("stream 401");
                break;
            default:
                // Silent longer than the client's idle timeout.
                script.stallAfterBytes = std::make_pair(size_t(20 + random.bounded(200u)), std::chrono::milliseconds(2500));
                streamFaults.push_back("stream stall");
                break;
            }
            service.scriptStream(script);
        }
    }

    // Signs in to org1 with sync enabled, opens the synced database and connects it; the first
    // `streamFaults` stream requests meet seeded faults.
    void connectSync(int streamFaults)
    {
        await(settings->update([](const LocalSettings &s) {
            return s.copyWith({.currentOrganizationId = QStringLiteral("org1"), .currentUserId = QStringLiteral("u1"), .isSyncEnabled = true});
        }));
        openDatabase(true);
        scriptStreamFaults(streamFaults);

        auto syncConnector = std::make_shared<TovrikConnector>(openapi, service.endpoint());
        syncConnector->setLogger(logger);
        syncConnector->setCanUpload(uploadGateOf(settings));
        syncConnector->setUserId(QStringLiteral("u1"));
        syncConnector->setSessionOrgId(QStringLiteral("org1"));
        replivo::SyncOptions options;
        options.retryDelay = std::chrono::milliseconds(30);
        options.streamIdleTimeout = std::chrono::milliseconds(1500);
        options.writeCheckpointTimeout = std::chrono::milliseconds(1500);
        await(database->connect(syncConnector, options), 15000);
    }

    std::set<std::string> localIds()
    {
        std::set<std::string> ids;
        for (const auto &row : sql(QStringLiteral("SELECT id FROM items")))
            ids.insert(row.at(0).toString().toStdString());
        return ids;
    }

    // What this device last wrote to a row: its name and count, or nothing once deleted.
    using LocalValue = std::optional<std::pair<QString, qint64>>;

    // The rows with a queued change, read in one statement so that no upload or checkpoint
    // falls between reading the queue and the rows: each must show what was written last.
    void expectQueuedRowsShowTheirLocalValue(const char *when)
    {
        const auto rows = sql(QStringLiteral("SELECT q.id, i.name, i.count, i.id IS NULL FROM (SELECT DISTINCT json_extract(data, '$.id') "
                                             "AS id FROM ps_crud) q LEFT JOIN items i ON i.id = q.id"));
        for (const auto &row : rows) {
            const QString id = row.at(0).toString();
            const auto written = writtenLocally.find(id);
            if (written == writtenLocally.end())
                continue;
            const LocalValue shown = row.at(3).toBool() ? LocalValue() : LocalValue({row.at(1).toString(), row.at(2).toLongLong()});
            EXPECT_EQ(shown, written->second) << "row " << id.toStdString() << " with a queued change " << when;
        }
    }

    void writeLocally(const QString &statement, const QVariantList &parameters, const QString &id, LocalValue value)
    {
        sql(statement, parameters);
        writtenLocally[id] = std::move(value);
    }

    // A row both sides have, or nothing.
    std::optional<QString> someExistingRow(const char *prefix, int range)
    {
        const QString id = QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(random.bounded(range));
        return sql(QStringLiteral("SELECT 1 FROM items WHERE id = ?"), {id}).isEmpty() ? std::nullopt : std::optional<QString>(id);
    }

    std::map<QString, LocalValue> writtenLocally;

    FakeSyncService service;
    std::atomic<int> tokens{0};
    QMutex mutex;
    QRandomGenerator random{GetParam()};
    std::map<std::string, int> faults;
    std::map<std::string, int> delivered;
    std::vector<std::string> streamFaults;
    bool injectFaults = true;
    std::mutex gateMutex;
    std::condition_variable gateOpened;
    bool uploadsHeld = false;
    std::atomic<int> uploadsWaiting{0};
};

TEST_P(SyncFaults, EveryChangeArrivesOnceWhateverFails)
{
    const quint32 seed = GetParam();
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    constexpr int kServiceRows = 50;
    constexpr int kLocalWrites = 200;
    for (int i = 0; i < kServiceRows; ++i)
        service.store().put("org1", "items", "s" + std::to_string(i), {{"name", "Service row"}, {"count", i}, {"organizationId", "org1"}});
    connectSync(8);

    int inserted = 0;
    std::set<std::string> deleted;
    for (int i = 0; i < kLocalWrites; ++i) {
        const QString id = QStringLiteral("l%1").arg(i);
        writeLocally(QStringLiteral("INSERT INTO items(id, name, count, organizationId) VALUES (?, 'Local row', ?, 'org1')"), {id, i}, id,
                     LocalValue({QStringLiteral("Local row"), i}));
        ++inserted;
        switch (random.bounded(8u)) {
        case 0: // an edit here of a row from either side
        case 1:
            if (const auto target = someExistingRow(random.bounded(2u) ? "l" : "s", random.bounded(2u) ? i + 1 : kServiceRows)) {
                const qint64 count = 1000 + random.bounded(1000);
                writeLocally(QStringLiteral("UPDATE items SET name = 'Edited here', count = ? WHERE id = ?"), {count, *target}, *target,
                             LocalValue({QStringLiteral("Edited here"), count}));
            }
            break;
        case 2: // a delete here of a row made here
            if (const auto target = someExistingRow("l", i + 1)) {
                writeLocally(QStringLiteral("DELETE FROM items WHERE id = ?"), {*target}, *target, LocalValue());
                deleted.insert(target->toStdString());
            }
            break;
        case 3: // an edit on another device of a service row, possibly one edited here too
        {
            const int row = int(random.bounded(kServiceRows));
            service.store().put("org1", "items", "s" + std::to_string(row),
                                {{"name", "Edited elsewhere"}, {"count", 5000 + i}, {"organizationId", "org1"}});
            break;
        }
        default:
            break;
        }
        if (i % 20 == 0) {
            processEventsUntil([] { return false; }, 20);
            expectQueuedRowsShowTheirLocalValue("during the run");
        }
    }

    const auto done = [&] {
        expectQueuedRowsShowTheirLocalValue("while waiting");
        if (count("ps_crud") != 0)
            return false;
        for (int i = 0; i < kLocalWrites; ++i) {
            const std::string id = "l" + std::to_string(i);
            if (!deleted.count(id) && !service.store().row("items", id))
                return false;
        }
        return count("items") == qint64(kServiceRows + kLocalWrites - deleted.size());
    };
    ASSERT_TRUE(processEventsUntil(done, 60000)) << "queued left: " << count("ps_crud") << ", local rows: " << count("items");
    // The checkpoint after the last upload brings the service's values back.
    processEventsUntil([] { return false; }, 600);

    // Both registers hold the same rows with the same values, and each row's latest op is kept once.
    std::set<std::string> serviceIds;
    for (int i = 0; i < kServiceRows; ++i)
        serviceIds.insert("s" + std::to_string(i));
    for (int i = 0; i < kLocalWrites; ++i) {
        if (!deleted.count("l" + std::to_string(i)))
            serviceIds.insert("l" + std::to_string(i));
    }
    EXPECT_EQ(localIds(), serviceIds);
    EXPECT_EQ(count("ps_crud"), 0);
    int differing = 0;
    for (const std::string &id : serviceIds) {
        const std::optional<nlohmann::json> there = service.store().row("items", id);
        ASSERT_TRUE(there.has_value()) << id;
        const auto here = sql(QStringLiteral("SELECT * FROM items WHERE id = ?"), {QString::fromStdString(id)});
        ASSERT_EQ(here.size(), 1) << id;
        const auto columns = sql(QStringLiteral("SELECT name FROM pragma_table_info('items')"));
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const std::string column = columns.at(c).at(0).toString().toStdString();
            // The row number is the local raw table's own, not the row's data.
            if (column == "id" || column == tovrik::kItemsRowNumberColumn)
                continue;
            const QVariant local = here.at(0).at(c);
            const auto value = there->find(column);
            const QString expected = value == there->end() || value->is_null() ? QString()
                                     : value->is_string()                       ? QString::fromStdString(value->get<std::string>())
                                                                                : QString::fromStdString(value->dump());
            const QString actual = local.isNull() ? QString() : local.toString();
            if (expected != actual && ++differing <= 10)
                ADD_FAILURE() << id << "." << column << ": here \"" << actual.toStdString() << "\", on the service \"" << expected.toStdString() << "\"";
        }
    }
    EXPECT_EQ(differing, 0);
    const qint64 streamed = service.store().opCount();
    const qint64 applied = count("ps_oplog");
    EXPECT_EQ(applied, qint64(serviceIds.size())); // the latest op of each row, held once

    int deliveredTwice = 0;
    for (const auto &[id, times] : delivered)
        deliveredTwice += times > 1 ? 1 : 0;
    std::printf("seed %u: changes queued %d, delivered %zu, delivered twice %d, deleted %zu\n", seed, inserted, delivered.size(),
                deliveredTwice, deleted.size());
    std::printf("ops streamed %lld, kept %lld, superseded by a later op of the same row %lld\n", (long long)streamed, (long long)applied, (long long)(streamed - applied));
    const size_t streams = service.streamRequestCount();
    for (size_t i = 0; i < std::min(streams, streamFaults.size()); ++i)
        ++faults[streamFaults[i]];
    std::printf("reconnects %zu\n", streams - 1);
    for (const auto &[kind, n] : faults)
        std::printf("fault %s: %d\n", kind.c_str(), n);
    EXPECT_GE(streams, streamFaults.size()); // every scripted stream fault was met
    EXPECT_GT(faults.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SyncFaults, ::testing::Values(20261214u, 7u, 4242u),
                         [](const ::testing::TestParamInfo<quint32> &info) { return "seed" + std::to_string(info.param); });

// A local edit made right after an upload completed (its write checkpoint stored) waits in the
// queue while the service completes a checkpoint carrying another device's edit of the same row:
// that checkpoint must wait for the edit's upload, so the row keeps showing the edit meanwhile.
class SyncCheckpointOrder : public SyncFaults {};

TEST_P(SyncCheckpointOrder, ACheckpointCompletedBeforeTheNextUploadLeavesTheQueuedEditShown)
{
    injectFaults = false;
    service.store().put("org1", "items", "s0", {{"name", "Service row"}, {"count", 1}, {"organizationId", "org1"}});
    connectSync(0);
    auto name = [this] {
        const auto rows = sql(QStringLiteral("SELECT name FROM items WHERE id = 's0'"));
        return rows.isEmpty() ? QString() : rows.at(0).at(0).toString();
    };
    // Nothing queued, the write checkpoint stored and the service's last op applied; read in one
    // statement, so that all three hold at one moment.
    auto settled = [this] {
        const auto state = sql(QStringLiteral("SELECT (SELECT count(*) FROM ps_crud), (SELECT target_op FROM ps_buckets WHERE name = '$local'),"
                                              " (SELECT last_applied_op FROM ps_buckets WHERE name = 'org1')"));
        return state.at(0).at(0).toLongLong() == 0 && !state.at(0).at(1).isNull() &&
               state.at(0).at(1).toLongLong() < std::numeric_limits<qint64>::max() && state.at(0).at(2).toLongLong() == service.store().lastOpId();
    };
    ASSERT_TRUE(processEventsUntil([&] { return name() == QStringLiteral("Service row"); }, 15000));

    // An upload completes, its write checkpoint is stored and the checkpoint after it applied.
    sql(QStringLiteral("UPDATE items SET name = 'First edit' WHERE id = 's0'"));
    ASSERT_TRUE(processEventsUntil(settled, 15000));
    ASSERT_EQ(name(), QStringLiteral("First edit"));

    // The next edit's upload is held at the backend; meanwhile another device edits the row and
    // the service completes a checkpoint beyond the stored write checkpoint.
    holdUploads();
    sql(QStringLiteral("UPDATE items SET name = 'Edited here' WHERE id = 's0'"));
    ASSERT_TRUE(processEventsUntil([&] { return uploadsWaiting == 1; }, 15000));
    const qsizetype logged = logger->history().size();
    service.store().put("org1", "items", "s0", {{"name", "Edited elsewhere"}, {"count", 2}, {"organizationId", "org1"}});
    const std::string target = std::to_string(service.store().lastOpId());
    const std::string waits = "Checkpoint " + target + " waits", applied = "Applied checkpoint " + target + ":";
    auto handled = [&] {
        const QList<foundation::LogRecord> history = logger->history();
        for (qsizetype i = std::min(logged, history.size()); i < history.size(); ++i) {
            const std::string line = history[i].message.toStdString();
            if (line.rfind(waits, 0) == 0 || line.rfind(applied, 0) == 0)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(processEventsUntil(handled, 15000));
    EXPECT_EQ(name(), QStringLiteral("Edited here")) << "the completed checkpoint must wait for the queued edit";
    EXPECT_EQ(count("ps_crud"), 1);

    // Once uploaded, the edit is what both sides hold.
    openUploads();
    ASSERT_TRUE(processEventsUntil(settled, 15000));
    EXPECT_EQ(name(), QStringLiteral("Edited here"));
    EXPECT_EQ(service.store().row("items", "s0")->at("name"), "Edited here");
}

INSTANTIATE_TEST_SUITE_P(Fixed, SyncCheckpointOrder, ::testing::Values(1u));

} // namespace
