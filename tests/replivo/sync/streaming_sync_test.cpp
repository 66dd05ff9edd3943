#include "sync_loop_fixture.h"

#include "replivo/sync/sync_response_exception.h"

using Rows = std::map<QString, QString>;
using nlohmann::json;

namespace {

json item(const std::string &name)
{
    return {{"name", name}, {"count", 1}};
}

} // namespace

TEST_F(SyncLoopFixture, RowsOfTheServiceReachTheDatabaseAndTheStatusSaysSynced)
{
    service.store().put("b1", "items", "a", item("Hammer"));
    service.store().put("b1", "items", "b", item("Saw"));
    startLoop();
    ASSERT_TRUE(waitFor([&] { return items().size() == 2; }));
    EXPECT_EQ(items(), (Rows{{"a", "Hammer"}, {"b", "Saw"}}));
    ASSERT_TRUE(waitFor([&] { return !statuses.isEmpty() && statuses.last().connected && statuses.last().lastSyncedAt; }));
    EXPECT_FALSE(statuses.last().downloading);

    // A later change on the service arrives on the open stream.
    service.store().put("b1", "items", "c", item("Drill"));
    ASSERT_TRUE(waitFor([&] { return items().size() == 3; }));
    EXPECT_EQ(service.streamRequestCount(), 1u);

    const auto request = service.requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.headers.at("authorization"), "Token t1");
    EXPECT_EQ(request.headers.at("content-type"), "application/json");
    EXPECT_EQ(request.headers.at("accept"), "application/vnd.powersync.bson-stream;q=0.9,application/x-ndjson;q=0.8");
    EXPECT_EQ(request.headers.at("user-agent").substr(0, 14), "replivo/1.7.0 ");
    const json body = json::parse(request.body);
    EXPECT_EQ(body["buckets"], json::array());
    EXPECT_EQ(body["client_id"], testsupport::await(database->get(QStringLiteral("SELECT powersync_client_id()"))).at(0).toString().toStdString());
}
