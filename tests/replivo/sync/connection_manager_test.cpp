#include "replivo/database/state_error.h"
#include "replivo/sync/connection_manager.h"

#include "foundation/ids.h"
#include "support/event_loop.h"

#include <gtest/gtest.h>

using namespace replivo;
using testsupport::await;

namespace {

std::unique_ptr<ConnectionManager> manager()
{
    auto group = ActiveDatabaseGroup::referenceDatabase(QStringLiteral("/connection-manager-test/%1.db").arg(foundation::Ids::uuidV4()));
    return std::make_unique<ConnectionManager>(group);
}

foundation::DateTime at(qint64 seconds)
{
    return foundation::DateTime::fromMillisecondsSinceEpoch(seconds * 1000);
}

} // namespace

TEST(ConnectionManager, OfflineStatusTellsWhetherACompleteSyncEverFinished)
{
    auto fresh = manager();
    fresh->resolveOfflineSyncStatus(R"({"connected":false,"connecting":false,"priority_status":[],"streams":[]})");
    EXPECT_EQ(fresh->currentStatus().hasSynced, false);

    auto synced = manager();
    synced->resolveOfflineSyncStatus(
        R"({"connected":false,"connecting":false,"priority_status":[{"priority":2147483647,"has_synced":true,"last_synced_at":60}],"streams":[]})");
    EXPECT_EQ(synced->currentStatus().hasSynced, true);
    EXPECT_EQ(synced->currentStatus().lastSyncedAt, at(60));

    EXPECT_THROW(manager()->resolveOfflineSyncStatus(R"({"connected":"no"})"), std::invalid_argument);
}

TEST(ConnectionManager, MergesStatusesKeepingKnownTimesAndPublishesChangesOnly)
{
    auto m = manager();
    QObject context;
    QList<SyncStatus> published;
    auto subscription = m->statusStream().listen(&context, [&](const SyncStatus &s) { published.append(s); });

    SyncStatus withTime;
    withTime.connected = true;
    withTime.lastSyncedAt = at(10);
    m->manuallyChangeSyncStatus(withTime);
    EXPECT_EQ(m->currentStatus().hasSynced, true);

    SyncStatus withoutTime;
    withoutTime.connected = true;
    m->manuallyChangeSyncStatus(withoutTime);
    EXPECT_EQ(m->currentStatus().lastSyncedAt, at(10));
    EXPECT_EQ(m->currentStatus().hasSynced, true);
    m->manuallyChangeSyncStatus(m->currentStatus());
    testsupport::drainEvents();
    EXPECT_EQ(published.size(), 1) << "the second and third leave the status as it was";
}

TEST(ConnectionManager, DisconnectAbortsTheConnectionAndWaitsForItsEnd)
{
    auto m = manager();
    SyncStatus connected;
    connected.connected = true;
    connected.lastSyncedAt = at(5);
    m->manuallyChangeSyncStatus(connected);

    auto controller = std::make_shared<AbortController>();
    m->setActiveAbortController(controller);
    EXPECT_THROW(m->checkNotConnected(), StateError);

    QFuture<void> first = m->disconnect();
    QFuture<void> second = m->disconnect();
    testsupport::drainEvents();
    EXPECT_TRUE(controller->aborted());
    EXPECT_FALSE(first.isFinished());
    EXPECT_FALSE(second.isFinished());

    controller->completeAbort();
    await(first);
    await(second);
    EXPECT_NO_THROW(m->checkNotConnected());
    EXPECT_FALSE(m->currentStatus().connected);
    EXPECT_EQ(m->currentStatus().lastSyncedAt, at(5));

    // Without a connection, disconnecting only sets the status.
    await(m->disconnect());
    EXPECT_FALSE(m->currentStatus().connected);
}
