// The whole sync path under seeded faults of the sync service and the backend, with local writes
// going on meanwhile: in the end every change is on the backend once in the register, the upload
// queue is empty and both registers hold the same rows.
#include "sync_state_fixture.h"

#include "support/qt_printers.h"
#include "support/sync_service/fake_sync_service.h"

#include <nlohmann/json.hpp>

#include <QMutex>
#include <QRandomGenerator>

#include <cstdio>
#include <map>
#include <set>

using namespace tovrik;
using namespace testsupport;

namespace {

class SyncFaults : public AccountFixture {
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
        if (database)
            await(database->disconnect(), 15000);
        AccountFixture::TearDown();
    }

    // Seeded: 15 % answer 500, 10 % answer 401, 10 % apply the batch and lose the answer.
    ServerAnswer upload(const RecordedRequest &request)
    {
        QMutexLocker lock(&mutex);
        const quint32 roll = random.bounded(100u);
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

    std::set<std::string> localIds()
    {
        std::set<std::string> ids;
        for (const auto &row : sql(QStringLiteral("SELECT id FROM items")))
            ids.insert(row.at(0).toString().toStdString());
        return ids;
    }

    FakeSyncService service;
    std::atomic<int> tokens{0};
    QMutex mutex;
    QRandomGenerator random{20261214};
    std::map<std::string, int> faults;
    std::map<std::string, int> delivered;
    std::vector<std::string> streamFaults;
};

} // namespace

TEST_F(SyncFaults, EveryChangeArrivesOnceWhateverFails)
{
    constexpr int kServiceRows = 50;
    constexpr int kLocalWrites = 200;
    for (int i = 0; i < kServiceRows; ++i)
        service.store().put("org1", "items", "s" + std::to_string(i), {{"name", "Service row"}, {"count", i}, {"organizationId", "org1"}});
    await(settings->update([](const LocalSettings &s) {
        return s.copyWith({.currentOrganizationId = QStringLiteral("org1"), .currentUserId = QStringLiteral("u1"), .isSyncEnabled = true});
    }));
    openDatabase(true);
    scriptStreamFaults(8);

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

    for (int i = 0; i < kLocalWrites; ++i) {
        sql(QStringLiteral("INSERT INTO items(id, name, count, organizationId) VALUES (?, 'Local row', ?, 'org1')"),
            {QStringLiteral("l%1").arg(i), i});
        if (i % 20 == 0)
            processEventsUntil([] { return false; }, 20);
    }

    const auto done = [&] {
        if (count("ps_crud") != 0)
            return false;
        for (int i = 0; i < kLocalWrites; ++i) {
            if (!service.store().row("items", "l" + std::to_string(i)))
                return false;
        }
        return count("items") == kServiceRows + kLocalWrites;
    };
    ASSERT_TRUE(processEventsUntil(done, 60000)) << "queued left: " << count("ps_crud") << ", local rows: " << count("items");
    processEventsUntil([] { return false; }, 300);

    // Both registers hold the same rows, and each streamed op was applied once.
    std::set<std::string> serviceIds;
    for (int i = 0; i < kServiceRows; ++i)
        serviceIds.insert("s" + std::to_string(i));
    for (int i = 0; i < kLocalWrites; ++i)
        serviceIds.insert("l" + std::to_string(i));
    EXPECT_EQ(localIds(), serviceIds);
    EXPECT_EQ(count("ps_crud"), 0);
    const qint64 streamed = service.store().opCount();
    const qint64 applied = count("ps_oplog");
    EXPECT_EQ(applied, qint64(serviceIds.size())); // the latest op of each row, held once

    int deliveredTwice = 0;
    for (const auto &[id, times] : delivered)
        deliveredTwice += times > 1 ? 1 : 0;
    std::printf("changes queued %d, delivered %zu, delivered twice %d\n", kLocalWrites, delivered.size(), deliveredTwice);
    std::printf("ops streamed %lld, kept %lld, superseded by a later op of the same row %lld\n", (long long)streamed, (long long)applied, (long long)(streamed - applied));
    const size_t streams = service.streamRequestCount();
    for (size_t i = 0; i < std::min(streams, streamFaults.size()); ++i)
        ++faults[streamFaults[i]];
    std::printf("reconnects %zu\n", streams - 1);
    for (const auto &[kind, n] : faults)
        std::printf("fault %s: %d\n", kind.c_str(), n);
    EXPECT_EQ(delivered.size(), size_t(kLocalWrites));
    EXPECT_GE(streams, streamFaults.size()); // every scripted stream fault was met
    EXPECT_GT(faults.size(), 3u);
}
