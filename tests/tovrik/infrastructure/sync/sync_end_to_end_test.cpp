/*
 * Runs the client's real connector against a fake backend and a fake sync service that share one
 * store, so a local write can be followed up through the upload and back down through the stream.
 * One test starts with rows already in the organisation and adds one locally; the other starts
 * with local rows only and moves them into the organisation at sign-up. `startSyncing` comes after
 * the settings, the database and the first rows are in place. Progress is asynchronous, so the
 * tests wait on conditions, then call `settle` before checking that nothing was sent twice.
 */
#include "sync_state_fixture.h"

#include "support/qt_printers.h"
#include "support/sync_service/fake_sync_service.h"
#include "tovrik/infrastructure/database/powersync/sync_connection_providers.h"

#include <nlohmann/json.hpp>

using namespace tovrik;
using namespace testsupport;

namespace {

// The backend and the sync service over one store: GET "/auth/token" issues tokens the service
// accepts, POST "/data" applies a batch in one go unless it has rows of an organisation the user
// is not in; the service streams the organisation's bucket back.
class SyncEndToEnd : public SyncStateNTest {
protected:
    void SetUp() override
    {
        SyncStateNTest::SetUp();
        service.store().setBucketsOf("u1", {"org1"});
        service.setKeepaliveInterval(std::chrono::milliseconds(500));
        // Each request gets a new token, tok-1, tok-2 and so on. The service learns it before the
        // answer leaves, so the client can't present a token the service doesn't know yet.
        backend.handle("GET", QStringLiteral("/auth/token"), [this](const RecordedRequest &) {
            const std::string token = "tok-" + std::to_string(++tokens);
            service.acceptToken(token, "u1");
            return ServerAnswer::json(200, foundation::OrderedJson{{"token", token}});
        });
        backend.handle("POST", QStringLiteral("/data"), [this](const RecordedRequest &request) { return applyUpload(request); });
    }

    // Checks the whole batch before applying any of it, so a refusal leaves the store untouched.
    // The refusal still has status 200; `success` and `retryable` in the body carry the verdict.
    ServerAnswer applyUpload(const RecordedRequest &request)
    {
        const nlohmann::json body = nlohmann::json::parse(request.body.toStdString());
        for (const nlohmann::json &item : body.at("batch")) {
            const nlohmann::json data = item.value("data", nlohmann::json::object());
            // Operations without an `organizationId`, such as a delete or a change of other
            // columns, pass this check.
            if (data.contains("organizationId") && data["organizationId"].is_string() && data["organizationId"] != "org1")
                return ServerAnswer::json(200, foundation::OrderedJson{{"success", false}, {"processed", 0}, {"error", "Not a member"}, {"retryable", false}});
        }
        service.store().applyBatch("org1", body);
        return ServerAnswer::json(200, foundation::OrderedJson{{"success", true}, {"processed", body.at("batch").size()}});
    }

    // The container's connector, pointed at the fake service.
    void startSyncing(bool synced)
    {
        // Built here because the endpoint must be the fake service's. It has to exist before
        // `start`, which puts it in the container in place of the default connector.
        auto made = std::make_shared<TovrikConnector>(openapi, service.endpoint());
        made->setLogger(logger);
        made->setCanUpload(uploadGateOf(settings));
        start(synced, true, {tovrikConnectorProvider.overrideWithValue(made)});
    }
    // Keeps the event loop running until `done` holds, with 15 seconds as the limit, so a passing
    // test waits no longer than it needs.
    bool waitFor(const std::function<bool()> &done, int ms = 15000) { return processEventsUntil(done, ms); }
    QStringList itemNames() { return [&] {
        QStringList names;
        for (const auto &row : sql(QStringLiteral("SELECT name FROM items ORDER BY name")))
            names << row.at(0).toString();
        return names;
    }(); }

    FakeSyncService service;
    std::atomic<int> tokens{0};
};

TEST_F(SyncEndToEnd, SignedInRowsStreamInLocalWritesGoUpOnceAndComeBack)
{
    // Stored before syncing starts, so both rows reach the client from the service and never enter
    // its upload queue.
    service.store().put("org1", "items", "a", {{"name", "Hammer"}, {"count", 1}, {"organizationId", "org1"}});
    service.store().put("org1", "items", "b", {{"name", "Saw"}, {"count", 2}, {"organizationId", "org1"}});
    signedIn(true, true);
    openDatabase(true);
    QObject context;
    int watched = 0;
    const auto watch = database->onChange({QStringLiteral("ps_data__items")}).listen(&context, [&](const auto &) { ++watched; });

    startSyncing(true);
    EXPECT_TRUE(waitFor([&] { return valueText() == "SyncState.connecting(userId: u1)"; }));
    ASSERT_TRUE(waitFor([&] { return count("items") == 2; }));
    EXPECT_TRUE(waitFor([&] { return watched >= 2; })); // the first emission, then the streamed rows
    ASSERT_TRUE(waitFor([&] { return database->currentStatus().hasSynced == true; }));
    container->invalidate(syncStateNProvider);
    EXPECT_TRUE(waitFor([&] { return valueText().startsWith("SyncState.synced(userId: u1"); }));

    sql(QStringLiteral("INSERT INTO items(id, name, count, organizationId) VALUES ('c', 'Drill', 3, 'org1')"));
    // Both conditions are needed: the service records the batch before the client has cleared its
    // queue, and stopping in between would leave the upload unfinished.
    ASSERT_TRUE(waitFor([&] { return service.store().uploadedBatches().size() == 1 && count("ps_crud") == 0; }));
    // Three entries in `ps_oplog` are a, b and c, so the local row has also come back through the
    // stream.
    ASSERT_TRUE(waitFor([&] { return service.store().row("items", "c").has_value() && count("ps_oplog") == 3; }));
    // Gives a wrong second upload time to show up before the batches and requests are counted.
    settle();
    EXPECT_EQ(service.store().uploadedBatches().size(), 1u);
    EXPECT_EQ(backend.requests().to(QStringLiteral("/data"), "POST").size(), 1);
    EXPECT_EQ(itemNames(), QStringList({"Drill", "Hammer", "Saw"}));
    // The issued tokens all start with this prefix, so its absence shows that none was logged.
    EXPECT_FALSE(logText().contains(QStringLiteral("tok-")));
    // The listener writes to the local `watched`, so it is ended while that variable still exists.
    watch.cancel();
}

TEST_F(SyncEndToEnd, SignUpMovesLocalRowsIntoTheOrganisationAndSyncsThemOnce)
{
    signedIn(false, true, true);
    openDatabase(false);
    // The ids are the names in lower case, so "Tent" is stored as `tent`, and no organisation is
    // given: the rows are still purely local.
    for (const char *name : {"Box", "Lamp", "Tent"})
        sql(QStringLiteral("INSERT INTO items(id, name, count) VALUES (?, ?, 1)"), {QString::fromLatin1(name).toLower(), QString::fromLatin1(name)});

    startSyncing(false);
    // The log line appears once the database has changed to the synced schema. Exactly one is
    // expected, as a second would mean the move ran again.
    ASSERT_TRUE(waitFor([&] { return linesStartingWith("Switched to synced schema, ").size() == 1; }));
    ASSERT_TRUE(waitFor([&] { return service.store().row("items", "tent").has_value() && count("ps_crud") == 0; }));
    ASSERT_TRUE(waitFor([&] { return count("ps_oplog") == 3; }));
    settle();
    EXPECT_EQ(itemNames(), QStringList({"Box", "Lamp", "Tent"}));
    // The row was inserted without an organisation, so the move must have filled it in before the
    // upload.
    EXPECT_EQ(service.store().row("items", "box")->value("organizationId", ""), "org1");
    EXPECT_EQ(service.store().uploadedBatches().size(), 1u); // the move is one transaction
    // The stored settings must reflect the finished move too: sync is on and no migration is
    // pending.
    EXPECT_TRUE(storedSettings().isSyncEnabled);
    EXPECT_FALSE(storedSettings().needsMigration);
}

} // namespace
