/*
 * Checks the upload side of the sync loop: when queued local transactions are sent, how failures
 * are retried, and when a write checkpoint is fetched and stored as the local target. Tests queue
 * changes with insertItem() and wake a running loop through uploadTrigger; a pass also runs when
 * the loop starts. Progress is read from the queue in ps_crud, the `$local` row of ps_buckets, the
 * fixture's counters and the log. The last two tests leave the loop out and call the storage and
 * the request class directly.
 */
#include "control_script.h"
#include "sync_loop_fixture.h"

#include "replivo/sync/sync_service_requests.h"
#include "replivo/sync/http_client_exception.h"
#include "replivo/sync/sync_response_exception.h"
#include "foundation/futures.h"

using nlohmann::json;
using Rows = std::map<QString, QString>;

namespace {

// The largest signed 64-bit integer, which `$local` holds while local changes wait for a write
// checkpoint. It is text because localTarget() reads the column as text.
const QString kWaiting = QStringLiteral("9223372036854775807");

} // namespace

class UploadLoopTest : public SyncLoopFixture {
protected:
    void insertItem(const QString &id, const QString &name)
    {
        // Each call is a transaction of its own and so becomes an upload of its own. It does not
        // wake a running loop; that takes uploadTrigger.
        testsupport::await(database->execute(QStringLiteral("INSERT INTO items(id, name, count) VALUES (?, ?, 1)"), {id, name}));
    }
    QString localTarget() { return scalar(QStringLiteral("SELECT CAST(target_op AS TEXT) FROM ps_buckets WHERE name = '$local'")).toString(); }
    // Counts queued row changes, not transactions.
    int queued() { return scalar(QStringLiteral("SELECT count(*) FROM ps_crud")).toInt(); }
};

TEST_F(UploadLoopTest, QueuedTransactionsGoOldestFirstThenOneWriteCheckpointIsStoredAndTheRowsComeBack)
{
    insertItem(QStringLiteral("a"), QStringLiteral("Hammer"));
    insertItem(QStringLiteral("b"), QStringLiteral("Saw"));
    insertItem(QStringLiteral("c"), QStringLiteral("Drill"));
    startLoop(); // the first pass runs before any trigger
    // Three uploads but one request: the checkpoint is fetched after the queue has been emptied,
    // not after each transaction.
    ASSERT_TRUE(waitFor([&] { return uploads == 3 && checkpointRequests().size() == 1; }));
    ASSERT_TRUE(waitFor([&] { return !statuses.isEmpty() && statuses.last().lastSyncedAt && localTarget() != kWaiting; }));

    std::vector<std::string> uploaded;
    // Each insert was a separate transaction, so a batch holds one change and its first id is
    // enough to show the order.
    for (const json &batch : service.store().uploadedBatches())
        uploaded.push_back(batch["batch"][0]["id"]);
    EXPECT_EQ(uploaded, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(queued(), 0);
    // The service's checkpoint is its last operation id, so the target covers the uploaded rows.
    EXPECT_EQ(localTarget(), QString::number(service.store().lastOpId()));
    const auto checkpoint = checkpointRequests().front();
    EXPECT_EQ(checkpoint.method, "GET");
    EXPECT_EQ(checkpoint.headers.at("authorization"), "Token t1");
    EXPECT_EQ(checkpoint.target, "/write-checkpoint2.json?client_id=" + scalar(QStringLiteral("SELECT powersync_client_id()")).toString().toStdString());

    // The uploaded rows come back through the stream, applied once the checkpoint covers them.
    EXPECT_EQ(items(), (Rows{{"a", "Hammer"}, {"b", "Saw"}, {"c", "Drill"}}));
    EXPECT_TRUE(waitFor([&] { return !statuses.last().uploading; }));

    // A later local change reaches the upload loop through the trigger.
    insertItem(QStringLiteral("d"), QStringLiteral("Level"));
    uploadTrigger.add(QStringLiteral("update"));
    ASSERT_TRUE(waitFor([&] { return uploads == 4 && queued() == 0 && checkpointRequests().size() == 2; }));
    // A missing row gives a null JSON value, whose "name" is null too, so the check fails with a
    // message instead of reading an empty optional.
    EXPECT_EQ(service.store().row("items", "d").value_or(json())["name"], "Level");
}

TEST_F(UploadLoopTest, AnEmptyQueueFetchesNoWriteCheckpointButStillReportsThePass)
{
    // Local to the test and so destroyed before TearDown runs, which is why the loop has to be
    // stopped at the end of the body.
    ControlScript control;
    prepareStorage = [&](replivo::BucketStorage &storage) { control.install(storage.connection().handle()); };
    service.store().put("b1", "items", "a", {{"name", "Hammer"}});
    startLoop();
    ASSERT_TRUE(waitFor([&] {
        const auto operations = control.operations();
        return std::find(operations.begin(), operations.end(), "completed_upload") != operations.end();
    }));
    EXPECT_TRUE(checkpointRequests().empty());
    // With nothing queued, the connector is not asked to upload at all.
    EXPECT_EQ(uploads, 0);
    stopLoop(); // while the script still exists
}

TEST_F(UploadLoopTest, AFailedUploadIsRetriedWhileConnectedAndWaitsForTheNextTriggerWhenNot)
{
    // Counts down: the first upload finds 1 and fails, later ones find 0 or less and go through.
    int failures = 1;
    upload = [&]() -> QFuture<void> {
        if (failures-- > 0)
            return foundation::failedFuture<void>(std::runtime_error("Upload failed: HTTP 500"));
        return uploadToService();
    };
    startLoop();
    // The change is made only after the connection stands, because a failure is handled
    // differently without one.
    ASSERT_TRUE(waitFor([&] { return !statuses.isEmpty() && statuses.last().connected && statuses.last().lastSyncedAt; }));
    // Connected: the pass waits the retry delay and uploads the same transaction again.
    insertItem(QStringLiteral("a"), QStringLiteral("Hammer"));
    uploadTrigger.add(QStringLiteral("update"));
    ASSERT_TRUE(waitFor([&] { return queued() == 0; }));
    // The failed attempt and its repeat, both started by one trigger.
    EXPECT_EQ(uploads, 2);
    EXPECT_EQ(logLines(QStringLiteral("Data upload error")).size(), 1);
    EXPECT_EQ(logLines(QStringLiteral("Caught exception when uploading. Upload will retry after a delay")).size(), 1);
    // The status that reports the error already has `uploading` off, although a retry is still to
    // come.
    auto failed = std::find_if(statuses.begin(), statuses.end(), [](const replivo::SyncStatus &s) { return s.uploadError != nullptr; });
    ASSERT_NE(failed, statuses.end());
    EXPECT_FALSE(failed->uploading);
    // The error disappears from the status once the retry succeeds, and the target is stored after
    // that.
    ASSERT_TRUE(waitFor([&] { return statuses.last().uploadError == nullptr && localTarget() != kWaiting; }));
    stopLoop();

    // Not connected (no credentials): the pass ends after the wait and nothing retries by itself.
    credentials.reset();
    // Arms one more failure, as the counter is below zero by now.
    failures = 1;
    insertItem(QStringLiteral("b"), QStringLiteral("Saw"));
    startLoop();
    // The totals go on from the first run: 2 uploads plus this one make 3, and 1 error plus this
    // one make 2.
    ASSERT_TRUE(waitFor([&] { return uploads == 3 && logLines(QStringLiteral("Data upload error")).size() == 2; }));
    // Handles events for the full 300 ms, so an unwanted retry would have time to happen.
    testsupport::processEventsUntil([] { return false; }, 300);
    EXPECT_EQ(uploads, 3);
    // Still the one line from the connected run: without a connection, no retry is announced.
    EXPECT_EQ(logLines(QStringLiteral("Caught exception when uploading")).size(), 1);
    uploadTrigger.add(QStringLiteral("update"));
    ASSERT_TRUE(waitFor([&] { return uploads == 4 && queued() == 0; }));
    // Without credentials the write checkpoint cannot be fetched: an upload error as well.
    ASSERT_TRUE(waitFor([&] { return logLines(QStringLiteral("Data upload error")).size() == 3; }));
}

TEST_F(UploadLoopTest, ATransactionLeftInTheQueueIsSentAgainOnlyAfterTheDelay)
{
    int leftQueued = 1;
    upload = [&]() -> QFuture<void> {
        // Reports success while the transaction stays at the head of the queue, so the next round
        // meets the same entry again.
        if (leftQueued-- > 0)
            return QtFuture::makeReadyFuture(); // "uploaded" without completing the transaction
        return uploadToService();
    };
    insertItem(QStringLiteral("a"), QStringLiteral("Hammer"));
    startLoop();
    ASSERT_TRUE(waitFor([&] { return queued() == 0; }));
    // The first call left the transaction in the queue and the second one completed it.
    EXPECT_EQ(uploads, 2);
    const QStringList warnings = logLines(QStringLiteral("Potentially previously uploaded CRUD entries"));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].endsWith(QStringLiteral("\n                The next upload iteration will be delayed.")));
    // The delay shows up as an upload error: the loop logs it under the same message as a real
    // failure, and the error's text tells them apart.
    bool delayed = false;
    for (const auto &record : logger->history())
        delayed = delayed || (record.message == QStringLiteral("Data upload error") && record.error &&
                              record.error->text() == QStringLiteral("Delaying due to previously encountered CRUD item."));
    EXPECT_TRUE(delayed);
}

TEST_F(UploadLoopTest, AnAbortDuringTheUploadRetryWaitCutsItShort)
{
    upload = [] { return foundation::failedFuture<void>(std::runtime_error("Upload failed")); };
    insertItem(QStringLiteral("a"), QStringLiteral("Hammer"));
    replivo::SyncOptions options = fastOptions();
    // Longer than the ten seconds stopLoop() waits, so a retry wait that is not cut short fails
    // the test.
    options.retryDelay = std::chrono::minutes(10);
    startLoop(options);
    ASSERT_TRUE(waitFor([&] { return logLines(QStringLiteral("Data upload error")).size() >= 1; }));
    stopLoop(); // fails when the wait is not cut short
    // The whole log is collected as the failure message, since the number of uploads depends on
    // timing.
    QStringList all;
    for (const auto &record : logger->history())
        all << record.message + (record.error ? QStringLiteral(" | ") + record.error->text() : QString());
    // One upload, or two: a failure before the stream is connected can end its retry wait at once
    // and, not connected, leaves the retry to the next trigger, which the stream's first line
    // gives. None comes after the abort.
    EXPECT_LE(uploads, 2) << all.join(QLatin1Char(10)).toStdString();
    // Each upload failed and logged one error, and the abort itself adds none.
    EXPECT_EQ(logLines(QStringLiteral("Data upload error")).size(), uploads) << all.join(QLatin1Char(10)).toStdString();
}

TEST_F(UploadLoopTest, ALocalChangeWhileTheCheckpointIsFetchedLeavesTheTargetWaiting)
{
    // Sets up the moment after an upload: the queue is empty and `$local` still waits. The UPDATE
    // needs an existing `$local` row, for it does not create one.
    insertItem(QStringLiteral("a"), QStringLiteral("Hammer"));
    testsupport::await(database->execute(QStringLiteral("DELETE FROM ps_crud")));
    testsupport::await(database->execute(QStringLiteral("UPDATE ps_buckets SET target_op = ") + kWaiting + QStringLiteral(" WHERE name = '$local'")));

    struct Case {
        const char *name;
        bool writeMeanwhile;
        QString target;
    };
    // The quiet case has to come first, because the row written in the other one stays in the
    // queue.
    for (const Case &c : {Case{"a quiet fetch stores the target", false, QStringLiteral("77")},
                          Case{"a change meanwhile leaves it waiting", true, kWaiting}}) {
        std::optional<bool> stored;
        onLoopThread([&] {
            auto storage = replivo::BucketStorage::open(database->isolateConnectionFactory(), QStringLiteral("target-test"));
            // Called while updateLocalTarget() is under way, so a write in here falls between the
            // start of the update and the storing of its result.
            std::function<QFuture<QString>()> checkpoint = [&, storage] {
                if (c.writeMeanwhile)
                    storage->select(QStringLiteral("INSERT INTO items(id, name) VALUES ('meanwhile', 'x')"));
                // Already finished, so result() below does not wait for events that the blocked
                // loop thread could not handle.
                return QtFuture::makeReadyFuture(QStringLiteral("77"));
            };
            stored = storage->updateLocalTarget(checkpoint).future().result();
        });
        // True when the target was stored, false when the change prevented it; a call that never
        // gave a value fails as well.
        EXPECT_EQ(stored, !c.writeMeanwhile) << c.name;
        EXPECT_EQ(localTarget(), c.target) << c.name;
        // Puts the target back to waiting, or the second case would start from the stored 77.
        testsupport::await(database->execute(QStringLiteral("UPDATE ps_buckets SET target_op = ") + kWaiting + QStringLiteral(" WHERE name = '$local'")));
    }
}

TEST_F(UploadLoopTest, TheWriteCheckpointRequestEncodesTheClientIdAndFailsClearly)
{
    QNetworkAccessManager client;
    replivo::SyncOptions options = fastOptions();
    // Short enough for the stalled answer below to run into it; the error text gives it as 0.3 s.
    options.writeCheckpointTimeout = std::chrono::milliseconds(300);
    replivo::SyncServiceRequests requests(&client, connector(), options);
    auto failure = [&](QFuture<QString> future) {
        return failureOf(future);
    };

    service.store().put("b1", "items", "a", {{"name", "x"}});
    // One row was put, so the service's last operation id is 1, and it comes back as text.
    EXPECT_EQ(testsupport::await(requests.getWriteCheckpoint(QStringLiteral("a b&c/ů")).future()), QStringLiteral("1"));
    // The space becomes %20, & becomes %26, / becomes %2F, and the last letter its two UTF-8 bytes
    // C5 AF. A bare & would end the parameter early.
    EXPECT_EQ(checkpointRequests().back().target, "/write-checkpoint2.json?client_id=a%20b%26c%2F%C5%AF");

    service.scriptCheckpoint({.status = 500, .body = R"({"error":{"code":"E1","description":"down"}})"});
    EXPECT_EQ(failure(requests.getWriteCheckpoint(QStringLiteral("c")).future()), "SyncResponseException: 500 Internal Server Error: E1: down");
    // Valid JSON with the right keys, but the number 5 is refused because the checkpoint has to be
    // a text.
    service.scriptCheckpoint({.status = 200, .body = R"({"data":{"write_checkpoint":5}})"});
    EXPECT_EQ(failure(requests.getWriteCheckpoint(QStringLiteral("c")).future()), "Expected \"write_checkpoint\" to be a text");
    service.scriptCheckpoint({.stallBeforeHead = std::chrono::seconds(5)});
    EXPECT_EQ(failure(requests.getWriteCheckpoint(QStringLiteral("c")).future()), "The write checkpoint request took longer than 0.3 s");

    // Answers are read only up to their limits: 1 MiB for the checkpoint, 64 KiB for an error.
    replivo::SyncOptions patient = fastOptions();
    // Leaves plenty of time for the large answers, so that the size limit and not the timeout
    // decides.
    patient.writeCheckpointTimeout = std::chrono::seconds(20);
    replivo::SyncServiceRequests roomy(&client, connector(), patient);
    // Spaces after the object keep the JSON valid, so size is the only thing wrong: 33 bytes of
    // JSON plus 1048576 spaces exceed the limit by 33.
    const std::string padding(replivo::SyncServiceRequests::kMaxWriteCheckpointBytes, ' ');
    service.scriptCheckpoint({.status = 200, .body = R"({"data":{"write_checkpoint":"7"}})" + padding});
    EXPECT_EQ(failure(roomy.getWriteCheckpoint(QStringLiteral("c")).future()), "The write checkpoint answer is larger than 1048576 bytes");
    // The same answer with 1000 spaces has 1033 bytes and is accepted, so padding as such does no
    // harm.
    service.scriptCheckpoint({.status = 200, .body = R"({"data":{"write_checkpoint":"7"}})" + padding.substr(0, 1000)});
    EXPECT_EQ(testsupport::await(roomy.getWriteCheckpoint(QStringLiteral("c")).future()), QStringLiteral("7"));
    // One byte over the limit for error answers: 65537 against 65536.
    service.scriptCheckpoint({.status = 500, .body = std::string(replivo::SyncServiceRequests::kMaxErrorBodyBytes + 1, 'x')});
    EXPECT_EQ(failure(roomy.getWriteCheckpoint(QStringLiteral("c")).future()), "The sync service's error answer is larger than 65536 bytes");


    service.revokeToken("t1");
    EXPECT_EQ(failure(requests.getWriteCheckpoint(QStringLiteral("c")).future()),
              "SyncResponseException: 401 Unauthorized: PSYNC_S2106: Authentication required");
    // The single entry also shows that the failures before it, including the 500 answers, asked
    // for no new credentials.
    EXPECT_EQ(prefetches, std::vector<bool>{false}) << "a 401 fetches credentials without dropping the cached ones";

    // The connector now answers with an empty optional, which ends the request with an error of
    // its own instead of an HTTP status.
    credentials.reset();
    EXPECT_EQ(failure(requests.getWriteCheckpoint(QStringLiteral("c")).future()), "CredentialsException: Not logged in");
}
