/*
 * Runs the whole sync loop against a fake service and checks what reaches the local database, the
 * status history, the log and the service's request list. A test fills `service.store()`, may
 * queue faulty answers with `scriptStream`, and only then calls `startLoop`. Queued answers are
 * used up in order, one for each stream request, after which the service streams its stored rows;
 * so rows arriving after a scripted failure prove that the loop retried. The loop works
 * asynchronously, hence the `waitFor` before results are checked.
 */
#include "control_script.h"
#include "sample_rows.h"
#include "sync_loop_fixture.h"

#include "replivo/sync/sync_response_exception.h"
#include "replivo/sync/sync_service_requests.h"

using Rows = std::map<QString, QString>;
using nlohmann::json;
using sample_rows::item;

TEST_F(SyncLoopFixture, RowsOfTheServiceReachTheDatabaseAndTheStatusSaysSynced)
{
    service.store().put("b1", "items", "a", item("Hammer"));
    service.store().put("b1", "items", "b", item("Saw"));
    startLoop();
    ASSERT_TRUE(waitFor([&] { return items().size() == 2; }));
    EXPECT_EQ(items(), (Rows{{"a", "Hammer"}, {"b", "Saw"}}));
    // Waited for separately, because the rows can be visible before the status reports the
    // finished sync.
    ASSERT_TRUE(waitFor([&] { return !statuses.isEmpty() && statuses.last().connected && statuses.last().lastSyncedAt; }));
    EXPECT_FALSE(statuses.last().downloading);

    // A later change on the service arrives on the open stream.
    service.store().put("b1", "items", "c", item("Drill"));
    ASSERT_TRUE(waitFor([&] { return items().size() == 3; }));
    // Still one request, so the third row came over the first stream and not through a reconnect.
    EXPECT_EQ(service.streamRequestCount(), 1u);

    const auto request = service.requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.headers.at("authorization"), "Token t1");
    EXPECT_EQ(request.headers.at("content-type"), "application/json");
    EXPECT_EQ(request.headers.at("accept"), "application/vnd.powersync.bson-stream;q=0.9,application/x-ndjson;q=0.8");
    // Only the product and version, 14 characters with the space, are compared; what follows is
    // left open.
    EXPECT_EQ(request.headers.at("user-agent").substr(0, 14), "replivo/1.7.0 ");
    const json body = json::parse(request.body);
    // A database that has never synced has no buckets to resume from, so the list is empty but
    // present.
    EXPECT_EQ(body["buckets"], json::array());
    EXPECT_EQ(body["client_id"], testsupport::await(database->get(QStringLiteral("SELECT powersync_client_id()"))).at(0).toString().toStdString());
}

TEST_F(SyncLoopFixture, A401DropsTheCredentialsFetchesNewOnesAndResumes)
{
    // The first token is revoked before the loop starts, so the first request must fail;
    // `refreshed` holds the credentials handed out on the next fetch.
    service.acceptToken("t2", "user-1");
    service.revokeToken("t1");
    refreshed = replivo::PowerSyncCredentials(service.endpoint(), QStringLiteral("t2"), QStringLiteral("user-1"));
    service.store().put("b1", "items", "a", item("Hammer"));
    startLoop();
    ASSERT_TRUE(waitFor([&] { return items().size() == 1; }));

    const auto requests = service.requests();
    // Guards the two indexed reads below, which would otherwise run past the end if no retry was
    // made.
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0].headers.at("authorization"), "Token t1");
    EXPECT_EQ(requests[1].headers.at("authorization"), "Token t2");
    ASSERT_FALSE(prefetches.empty());
    EXPECT_TRUE(prefetches.front()) << "a 401 drops the cached credentials first";
    // Exactly one error line: the second token is accepted, and the rejected one is not tried
    // again.
    EXPECT_EQ(logLines(QStringLiteral("Sync error: ")), QStringList{QStringLiteral("Sync error: Authorization error")});
}

TEST_F(SyncLoopFixture, AServerErrorIsRecordedAndRetried)
{
    // Answers the first stream request only; the second gets the stored row, which makes the two
    // requests counted below.
    service.scriptStream({.status = 500, .body = R"({"error":{"code":"PSYNC_S2001","description":"Database unavailable"}})"});
    service.store().put("b1", "items", "a", item("Hammer"));
    startLoop();
    ASSERT_TRUE(waitFor([&] { return items().size() == 1; }));
    EXPECT_EQ(logLines(QStringLiteral("Sync error: ")), QStringList{QStringLiteral("Sync error: Sync service error")});
    EXPECT_EQ(service.streamRequestCount(), 2u);
    // `false` means that the cached credentials were not dropped: unlike a 401, a 500 says nothing
    // against the token.
    EXPECT_EQ(prefetches, std::vector<bool>{false}) << "the next pass asks for fresh credentials first";

    // `statuses` keeps the history, so the failure can be found although a later status has
    // already cleared it.
    auto failed = std::find_if(statuses.begin(), statuses.end(), [](const replivo::SyncStatus &s) { return s.downloadError != nullptr; });
    ASSERT_NE(failed, statuses.end());
    EXPECT_FALSE(failed->connected);
    try {
        // Rethrowing shows the type behind the pointer; an exception of another type would escape
        // the handler and fail the test.
        std::rethrow_exception(failed->downloadError);
    } catch (const replivo::SyncResponseException &error) {
        EXPECT_EQ(error.statusCode(), 500);
        EXPECT_EQ(error.description(), QStringLiteral("Internal Server Error: PSYNC_S2001: Database unavailable"));
    }
    // The row may arrive before the status that clears the error, so this waits instead of reading
    // the last status at once.
    EXPECT_TRUE(waitFor([&] { return statuses.last().lastSyncedAt.has_value() && statuses.last().downloadError == nullptr; }))
        << "a complete sync clears the error";
}

TEST_F(SyncLoopFixture, ACancelledCredentialsRequestIsNoErrorAndTheLoopCarriesOn)
{
    // The first request for credentials ends as cancelled and the next succeeds, so the row can
    // arrive only if the loop tried again.
    cancelledCredentialRequests = 1;
    service.store().put("b1", "items", "a", item("Hammer"));
    startLoop();
    ASSERT_TRUE(waitFor([&] { return items().size() == 1; }));
    EXPECT_TRUE(logLines(QStringLiteral("Sync error: ")).isEmpty());
    // The log must stay below warning level altogether, whatever the wording, so checking for
    // "Sync error: " alone would not be enough.
    for (const foundation::LogRecord &record : logger->history())
        EXPECT_FALSE(foundation::passesLevelFilter(record.level, foundation::LogLevel::warning)) << record.displayText().toStdString();
    EXPECT_TRUE(std::none_of(statuses.begin(), statuses.end(), [](const replivo::SyncStatus &s) { return s.downloadError != nullptr; }))
        << "a cancellation is no download error";
}

TEST_F(SyncLoopFixture, AnOversizedErrorAnswerEndsTheIterationWithAClearError)
{
    // One byte over the limit, the smallest body that must be refused. The loop then reports the
    // size and not the 503 itself, and the next request brings the row.
    service.scriptStream({.status = 503, .body = std::string(replivo::SyncServiceRequests::kMaxErrorBodyBytes + 1, 'x')});
    service.store().put("b1", "items", "a", item("Hammer"));
    startLoop();
    ASSERT_TRUE(waitFor([&] { return items().size() == 1; }));
    auto failed = std::find_if(statuses.begin(), statuses.end(), [](const replivo::SyncStatus &s) { return s.downloadError != nullptr; });
    ASSERT_NE(failed, statuses.end());
    try {
        std::rethrow_exception(failed->downloadError);
    } catch (const std::exception &error) {
        EXPECT_STREQ(error.what(), "The sync service's error answer is larger than 65536 bytes");
    }
}

TEST_F(SyncLoopFixture, ADropInTheMiddleOfALineResumesAfterTheLastStoredOpAndAppliesNoRowTwice)
{
    testsupport::await(database->execute(QStringLiteral("CREATE TABLE applied(id TEXT)")));
    // The trigger notes every insert into the table that holds the synced rows. A row applied
    // twice would leave two entries with the same id, so the total would exceed the distinct
    // count.
    testsupport::await(database->execute(
        QStringLiteral("CREATE TRIGGER count_applied AFTER INSERT ON ps_data__items BEGIN INSERT INTO applied VALUES (NEW.id); END")));
    for (int i = 0; i < 10; ++i)
        service.store().put("b1", "items", "i" + std::to_string(i), item("Item " + std::to_string(i)));
    service.setOpsPerLine(2);
    // The checkpoint line, two lines of ops and half of the third.
    service.scriptStream({.dropInLine = 3});
    startLoop();
    ASSERT_TRUE(waitFor([&] { return items().size() == 10; }));

    const auto requests = service.requests();
    ASSERT_EQ(service.streamRequestCount(), 2u);
    // The second request names its resume point per bucket: `after` is 4, the last op of the last
    // whole line, and the ops of the cut line are sent again.
    const json resumed = json::parse(requests[1].body)["buckets"];
    ASSERT_EQ(resumed.size(), 1u);
    EXPECT_EQ(resumed[0]["after"], "4") << "ops stored before the drop are not fetched again";
    EXPECT_EQ(testsupport::await(database->get(QStringLiteral("SELECT count(*), count(DISTINCT id) FROM applied"))).values(),
              (QVariantList{10, 10}));
    // The client sees the cut either as a failed connection or, when the HTTP client takes the
    // early end of the chunked body for its end, as the half line that is no line.
    EXPECT_EQ(logLines(QStringLiteral("Sync error: ")).size(), 1);
}

TEST_F(SyncLoopFixture, AStalledServiceEndsAtTheIdleLimitAndIsRetried)
{
    service.store().put("b1", "items", "a", item("Hammer"));
    // Keepalives would count as traffic and reset the idle limit; at 30 s apart none arrives
    // within the 300 ms set below.
    service.setKeepaliveInterval(std::chrono::seconds(30));
    // First a stall before the head, then silence after the first complete checkpoint.
    service.scriptStream({.stallBeforeHead = std::chrono::seconds(5)});
    service.scriptStream({.stallAfterBytes = std::make_pair(size_t(1), std::chrono::seconds(5))});
    replivo::SyncOptions options = fastOptions();
    options.streamIdleTimeout = std::chrono::milliseconds(300);
    startLoop(options);
    // Two scripted stalls have to fail before the third request can be answered normally.
    ASSERT_TRUE(waitFor([&] { return service.streamRequestCount() >= 3; }));
    ASSERT_TRUE(waitFor([&] { return items().size() == 1; }));
    const QStringList errors = logLines(QStringLiteral("Sync error: "));
    ASSERT_GE(errors.size(), 2);
    // Only the first two errors are compared, since the third stream also falls silent after its
    // data and may reach the idle limit as well.
    EXPECT_EQ(errors.mid(0, 2), (QStringList{QStringLiteral("Sync error: Sync service error"), QStringLiteral("Sync error: Sync service error")}));
    // The log line gives just the general message, so the cause is looked up in the error attached
    // to the record.
    bool idle = false;
    for (const auto &record : logger->history())
        idle = idle || (record.error && record.error->text() == QStringLiteral("The sync service sent nothing for 0.3 s"));
    EXPECT_TRUE(idle);
}

TEST_F(SyncLoopFixture, BsonDocumentsAndTextLinesUnderAParameterisedTypeGiveTheSameRows)
{
    ControlScript control;
    // No `script` is set, so the real engine answers everything and `control` merely records. The
    // hook has to be in place before `startLoop`, and `control` is captured by reference, so it
    // must outlive both runs.
    prepareStorage = [&](replivo::BucketStorage &storage) { control.install(storage.connection().handle()); };
    for (int i = 0; i < 5; ++i)
        service.store().put("b1", "items", "i" + std::to_string(i), item("Kůň " + std::to_string(i)));
    // Five rows are put and one removed, which leaves the four that each run waits for.
    service.store().remove("b1", "items", "i4");

    auto run = [&](testsupport::FakeSyncService::Format format, testsupport::FakeSyncService::Script script) {
        service.setFormat(format);
        service.scriptStream(std::move(script));
        startLoop();
        EXPECT_TRUE(waitFor([&] { return items().size() == 4; }));
        stopLoop();
        const Rows rows = items();
        // Empties the database between the runs; otherwise the second would find the four rows of
        // the first at once and prove nothing about its own format.
        testsupport::await(database->writeTransaction([](replivo::SqliteConnection &c) { c.execute(QStringLiteral("SELECT powersync_clear(1)")); }));
        return rows;
    };
    // Chunks of seven and five bytes cut through documents, lines and characters, so both formats
    // depend on reassembly.
    const Rows fromBson = run(testsupport::FakeSyncService::Format::bson, {.chunkSizes = {7}});
    const Rows fromText = run(testsupport::FakeSyncService::Format::parameterisedBson, {.chunkSizes = {5}}); // splits "ů"
    EXPECT_EQ(fromBson, fromText);
    EXPECT_EQ(fromText.at(QStringLiteral("i0")), QStringLiteral("Kůň 0"));

    // Equal rows alone would not show that two paths were used. The recorded operations do: one
    // run passes binary lines to the engine and the other text lines.
    std::set<std::string> lineKinds;
    for (const std::string &operation : control.operations()) {
        if (operation.rfind("read_line_", 0) == 0)
            lineKinds.insert(operation);
    }
    EXPECT_EQ(lineKinds, (std::set<std::string>{"read_line_binary", "read_line_text"}));
    EXPECT_TRUE(logLines(QStringLiteral("Sync error: ")).isEmpty());
}

TEST_F(SyncLoopFixture, TheStatusShowsTheDownloadRisingToItsTotal)
{
    for (int i = 0; i < 50; ++i)
        service.store().put("b1", "items", "i" + std::to_string(i), item("Item"));
    service.setOpsPerLine(10);
    startLoop();
    ASSERT_TRUE(waitFor([&] { return !statuses.isEmpty() && statuses.last().lastSyncedAt; }));
    // Statuses without progress are skipped. Fifty ops at ten per line give the starting 0 and
    // five steps, and the exact comparison rules out repeated or missing steps.
    std::vector<std::pair<qint64, qint64>> progress;
    for (const replivo::SyncStatus &status : statuses) {
        if (status.downloadProgress)
            progress.emplace_back(status.downloadProgress->downloadedOperations(), status.downloadProgress->totalOperations());
    }
    EXPECT_EQ(progress, (std::vector<std::pair<qint64, qint64>>{{0, 50}, {10, 50}, {20, 50}, {30, 50}, {40, 50}, {50, 50}}));
    EXPECT_TRUE(statuses.first().connecting);
    EXPECT_FALSE(statuses.last().downloading);
    EXPECT_TRUE(statuses.last().connected);
}
