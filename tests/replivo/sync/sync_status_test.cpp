/*
 * Follows a sync status through its three forms: the extension's JSON decoded into CoreSyncStatus,
 * its merge into MutableSyncStatus, and the SyncStatus snapshots that listeners receive. The tests
 * cover what decoding refuses, what a merge replaces or keeps, and when a change is published. No
 * database or sync service takes part; only the last test needs the event loop.
 */
#include "replivo/sync/core_sync_status.h"
#include "replivo/sync/mutable_sync_status.h"
#include "replivo/sync/sync_status_state_stream.h"

#include "support/event_loop.h"

#include <gtest/gtest.h>

using namespace replivo;
using foundation::OrderedJson;

namespace {

CoreSyncStatus core(const char *json)
{
    // The texts in these tests are well-formed JSON, so a refusal comes from the decoding and not
    // from the parser.
    return CoreSyncStatus::fromJson(OrderedJson::parse(json));
}

} // namespace

TEST(CoreSyncStatus, DecodesTheExtensionsStatus)
{
    const CoreSyncStatus status = core(R"({"connected":true,"connecting":false,
        "priority_status":[{"priority":2147483647,"has_synced":true,"last_synced_at":60},{"priority":1,"has_synced":null,"last_synced_at":null}],
        "downloading":{"buckets":{"b":{"priority":3,"at_last":10,"since_last":5,"target_count":30}}},
        "streams":[{"name":"s","parameters":null,"progress":{"total":4,"downloaded":1},"active":true,"is_default":false,
                    "has_explicit_subscription":false,"expires_at":null,"last_synced_at":1}]})");
    EXPECT_TRUE(status.connected);
    ASSERT_EQ(status.priorityStatus.size(), 2);
    // The extension gives times in seconds: 60 becomes 60000 ms.
    EXPECT_EQ(status.priorityStatus[0].lastSyncedAt, foundation::DateTime::fromMillisecondsSinceEpoch(60000));
    // null stays "unknown" and is not turned into false.
    EXPECT_FALSE(status.priorityStatus[1].hasSynced.has_value());
    ASSERT_EQ(status.streams.size(), 1);
    EXPECT_EQ(status.streams[0].priority, 2147483647) << "a stream without a priority";
    // Writing the stream back adds the priority that the input left out and gives the time as a
    // floating-point number, 1.0 for 1.
    EXPECT_EQ(foundation::toCompactString(status.streams[0].toJson()),
              R"({"name":"s","parameters":null,"priority":2147483647,"progress":{"total":4,"downloaded":1},"active":true,)"
              R"("is_default":false,"has_explicit_subscription":false,"expires_at":null,"last_synced_at":1.0})");

    MutableSyncStatus mutableStatus;
    mutableStatus.applyFromCore(status);
    ASSERT_TRUE(mutableStatus.downloadProgress.has_value());
    // What was there before this download is left out: 30 targeted minus 10 at the last sync
    // leaves 20, of which 5 have been downloaded since.
    EXPECT_EQ(mutableStatus.downloadProgress->totalOperations(), 20);
    EXPECT_EQ(mutableStatus.downloadProgress->downloadedOperations(), 5);
    EXPECT_EQ(mutableStatus.downloadProgress->toString(), QStringLiteral("for total: 5 / 20"));
    // Comes from the entry with priority 2147483647; the entry with priority 1 has no time.
    EXPECT_EQ(mutableStatus.lastSyncedAt, foundation::DateTime::fromMillisecondsSinceEpoch(60000));
}

TEST(CoreSyncStatus, RefusesMissingOrMistypedMembers)
{
    // In turn: "connected" is missing, a number stands for a boolean, an array for the downloading
    // object, and a text for a priority.
    for (const char *json : {R"({"connecting":false,"priority_status":[],"streams":[]})",
                             R"({"connected":1,"connecting":false,"priority_status":[],"streams":[]})",
                             R"({"connected":true,"connecting":false,"priority_status":[],"downloading":[],"streams":[]})",
                             R"({"connected":true,"connecting":false,"priority_status":[{"priority":"1"}],"streams":[]})"}) {
        EXPECT_THROW(core(json), std::invalid_argument) << json;
    }
}

TEST(MutableSyncStatus, AppliesCoreStatusesAndErrors)
{
    MutableSyncStatus status;
    // Starts from a status with a sync time, so the next merge has something to clear.
    status.applyFromCore(core(R"({"connected":true,"connecting":false,"priority_status":[{"priority":2147483647,"has_synced":true,"last_synced_at":60}],
                                  "downloading":{"buckets":{}},"streams":[]})"));
    status.uploading = true;
    const auto uploadError = std::make_exception_ptr(std::runtime_error("upload"));
    status.uploadError = uploadError;

    // No download and no complete-sync entry: no progress and no time; upload state stays.
    status.applyFromCore(core(R"({"connected":true,"connecting":false,"priority_status":[],"downloading":null,"streams":[]})"));
    EXPECT_FALSE(status.downloading);
    EXPECT_FALSE(status.downloadProgress.has_value());
    EXPECT_FALSE(status.lastSyncedAt.has_value());
    EXPECT_TRUE(status.uploading);

    // Set again because the merge above cleared it; otherwise the check that a download error
    // keeps the time would prove nothing.
    status.lastSyncedAt = foundation::DateTime::fromMillisecondsSinceEpoch(1000);
    // A download error drops the connection flag but leaves the upload state and its error alone.
    status.applyDownloadError(std::make_exception_ptr(std::runtime_error("download")));
    EXPECT_FALSE(status.connected);
    EXPECT_TRUE(status.uploading);
    EXPECT_EQ(status.uploadError, uploadError);
    EXPECT_TRUE(status.lastSyncedAt.has_value());

    // The snapshot's hasSynced comes from the argument and stays empty without one, even though
    // lastSyncedAt is set.
    EXPECT_FALSE(status.immutableSnapshot().hasSynced.has_value());
    EXPECT_EQ(status.immutableSnapshot(true).hasSynced, true);
    // Both errors are set at this point, and the text shows the download error.
    EXPECT_EQ(status.immutableSnapshot().toString(),
              QStringLiteral("SyncStatus<connected: false connecting: false downloading: false (progress: null) uploading: true "
                             "lastSyncedAt: %1, hasSynced: null, error: download>")
                  .arg(status.lastSyncedAt->toText()));
}

TEST(SyncStatusStateStream, PublishesOnlyChangedSnapshotsUntilClosed)
{
    SyncStatusStateStream publisher;
    QObject context;
    QList<SyncStatus> published;
    auto subscription = publisher.statusStream().listen(&context, [&](const SyncStatus &s) { published.append(s); });

    // Of the updates that follow, only the second is published: the first changes nothing, the
    // third sets `connecting` to the value it already has, and the last comes after close().
    publisher.updateStatus([](MutableSyncStatus &) {});
    publisher.updateStatus([](MutableSyncStatus &s) { s.setConnectingIfNotConnected(); });
    publisher.updateStatus([](MutableSyncStatus &s) { s.connecting = true; });
    publisher.close();
    publisher.updateStatus([](MutableSyncStatus &s) { s.uploading = true; });
    // Lets pending deliveries reach the listener before they are counted.
    testsupport::drainEvents();

    ASSERT_EQ(published.size(), 1);
    EXPECT_TRUE(published[0].connecting);
    EXPECT_TRUE(publisher.status().uploading) << "changes after closing still reach the mutable status";
}
