/*
 * Tests the ConnectionManager from two sides: how it merges and publishes the sync status, and how
 * it starts, restarts and stops a worker. The status tests feed it JSON or SyncStatus values
 * directly. The worker tests use ScriptedManager, which puts a lambda in place of the real worker
 * and a fake clock behind the retry delay. An AbortController links the two sides of a stop: the
 * manager aborts it, and completing it tells the manager that the worker has ended.
 */
#include "replivo/database/state_error.h"
#include "replivo/sync/connection_manager.h"

#include "foundation/fake_timers.h"
#include "foundation/futures.h"
#include "foundation/ids.h"
#include "support/event_loop.h"

#include <gtest/gtest.h>

using namespace replivo;
using testsupport::await;

namespace {

// A new UUID in the path gives every manager a database group of its own, so no state carries over
// from one test to the next.
std::unique_ptr<ConnectionManager> manager()
{
    auto group = ActiveDatabaseGroup::referenceDatabase(QStringLiteral("/connection-manager-test/%1.db").arg(foundation::Ids::uuidV4()));
    return std::make_unique<ConnectionManager>(group);
}

// Turns seconds into the milliseconds DateTime expects: at(60) is 60000 ms after the epoch.
foundation::DateTime at(qint64 seconds)
{
    return foundation::DateTime::fromMillisecondsSinceEpoch(seconds * 1000);
}

} // namespace

TEST(ConnectionManager, OfflineStatusTellsWhetherACompleteSyncEverFinished)
{
    auto fresh = manager();
    // With no priority entries the result is a definite false, not an unset value.
    fresh->resolveOfflineSyncStatus(R"({"connected":false,"connecting":false,"priority_status":[],"streams":[]})");
    EXPECT_EQ(fresh->currentStatus().hasSynced, false);

    auto synced = manager();
    // The entry's has_synced sets hasSynced, and its last_synced_at of 60 is read as seconds,
    // hence at(60).
    synced->resolveOfflineSyncStatus(
        R"({"connected":false,"connecting":false,"priority_status":[{"priority":2147483647,"has_synced":true,"last_synced_at":60}],"streams":[]})");
    EXPECT_EQ(synced->currentStatus().hasSynced, true);
    EXPECT_EQ(synced->currentStatus().lastSyncedAt, at(60));

    // A string where a boolean belongs is refused with an exception instead of being read as
    // false.
    EXPECT_THROW(manager()->resolveOfflineSyncStatus(R"({"connected":"no"})"), std::invalid_argument);
}

TEST(ConnectionManager, MergesStatusesKeepingKnownTimesAndPublishesChangesOnly)
{
    auto m = manager();
    QObject context;
    QList<SyncStatus> published;
    auto subscription = m->statusStream().listen(&context, [&](const SyncStatus &s) { published.append(s); });

    // Sets a sync time but not hasSynced; the manager derives hasSynced = true from the time.
    SyncStatus withTime;
    withTime.connected = true;
    withTime.lastSyncedAt = at(10);
    m->manuallyChangeSyncStatus(withTime);
    EXPECT_EQ(m->currentStatus().hasSynced, true);

    // Carries no sync time. The manager keeps at(10) from before, so the merged status equals the
    // current one and nothing is published.
    SyncStatus withoutTime;
    withoutTime.connected = true;
    m->manuallyChangeSyncStatus(withoutTime);
    EXPECT_EQ(m->currentStatus().lastSyncedAt, at(10));
    EXPECT_EQ(m->currentStatus().hasSynced, true);
    m->manuallyChangeSyncStatus(m->currentStatus());
    // Lets pending deliveries arrive before counting, so that a surplus event would be seen.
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
    // Stands in for a running worker. From here until the abort is completed, checkNotConnected()
    // throws.
    m->setActiveAbortController(controller);
    EXPECT_THROW(m->checkNotConnected(), StateError);

    // Two calls in a row share one abort. Both futures have to stay open while the worker hasn't
    // reported its end, so neither caller goes on too early.
    QFuture<void> first = m->disconnect();
    QFuture<void> second = m->disconnect();
    testsupport::drainEvents();
    EXPECT_TRUE(controller->aborted());
    EXPECT_FALSE(first.isFinished());
    EXPECT_FALSE(second.isFinished());

    // Plays the worker's part: this is the report that it has ended, and it releases both waiting
    // disconnects.
    controller->completeAbort();
    await(first);
    await(second);
    EXPECT_NO_THROW(m->checkNotConnected());
    EXPECT_FALSE(m->currentStatus().connected);
    // Disconnecting clears the connected flag but keeps the time of the last sync.
    EXPECT_EQ(m->currentStatus().lastSyncedAt, at(5));

    // Without a connection, disconnecting only sets the status.
    await(m->disconnect());
    EXPECT_FALSE(m->currentStatus().connected);
}

namespace {

// A manager whose workers are fakes made by `start`, with retry waits on a fake clock.
struct ScriptedManager {
    explicit ScriptedManager(ConnectionManager::ConnectInternal start)
    {
        // Console output is off; the records remain readable through history(), which warnings()
        // counts.
        foundation::LoggerSettings quiet;
        quiet.useConsoleLogs = false;
        logger = std::make_shared<foundation::Logger>(quiet);
        auto group = ActiveDatabaseGroup::referenceDatabase(QStringLiteral("/connection-manager-test/%1.db").arg(foundation::Ids::uuidV4()));
        manager = std::make_unique<ConnectionManager>(group, std::move(start), logger, timers);
    }
    // Counts the log records whose text equals the message exactly.
    int warnings(const QString &message) const
    {
        int n = 0;
        for (const auto &record : logger->history())
            n += record.message == message ? 1 : 0;
        return n;
    }
    // The clock has to be declared before the timers, which are built from it. The manager comes
    // last and is therefore destroyed first, while its logger and timers still exist.
    std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>(at(1000));
    std::shared_ptr<foundation::FakeTimers> timers = std::make_shared<foundation::FakeTimers>(clock);
    foundation::LoggerPtr logger;
    std::unique_ptr<ConnectionManager> manager;
};

} // namespace

TEST(ConnectionManager, AWorkerThatEndsByItselfStartsAgainOncePerRetryDelay)
{
    int started = 0;
    // Completing the controller makes the manager see a worker that has ended without a
    // disconnect, which is the case that leads to a restart.
    ScriptedManager m([&](std::shared_ptr<AbortController> controller, auto, auto, auto) {
        ++started;
        controller->completeAbort(); // it ends as soon as it has announced itself
        return QtFuture::makeReadyFuture();
    });
    SyncOptions options;
    options.retryDelay = std::chrono::milliseconds(5000);
    await(m.manager->connect(nullptr, options));
    testsupport::drainEvents();
    EXPECT_EQ(started, 1);

    // The steps add up: at 4999 ms there is still one start, at 5000 the second, at 9999 still
    // two, and at 10000 the third. Each new delay therefore counts from the latest start and not
    // from the first.
    for (const auto &[advance, expected] : {std::pair{4999, 1}, {1, 2}, {4999, 2}, {1, 3}}) {
        m.timers->advance(std::chrono::milliseconds(advance));
        testsupport::drainEvents();
        EXPECT_EQ(started, expected) << "after " << advance << " ms more";
    }
    // Three workers have ended by now but the third delay is still running, so the warning goes
    // with the restart and not with the end of a worker.
    EXPECT_EQ(m.warnings(QStringLiteral("Sync client failed, retrying...")), 2);

    // A disconnect during the wait returns and nothing starts any more.
    await(m.manager->disconnect(), 2000);
    // Four times the retry delay, enough for a leftover timer to show itself as a fourth start.
    m.timers->advance(std::chrono::milliseconds(20000));
    testsupport::drainEvents();
    EXPECT_EQ(started, 3);
    EXPECT_NO_THROW(m.manager->checkNotConnected());
}

TEST(ConnectionManager, AFailedStartHoldsUpNeitherDisconnectNorSchemaUpdates)
{
    // The worker fails to start and never touches its controller, so the manager itself has to
    // clear the connection. Otherwise the disconnect below would wait for an end that nobody
    // reports.
    ScriptedManager m([](auto, auto, auto, auto) {
        return foundation::failedFuture<void>(std::runtime_error("cannot open the database"));
    });
    // The failure reaches the caller of connect() instead of being turned into a retry.
    EXPECT_THROW(await(m.manager->connect(nullptr, SyncOptions())), std::runtime_error);
    EXPECT_NO_THROW(m.manager->checkNotConnected());
    await(m.manager->disconnect(), 2000);
    EXPECT_FALSE(m.manager->currentStatus().connected);
    // Nor does it restart by itself.
    m.timers->advance(std::chrono::milliseconds(20000));
    testsupport::drainEvents();
    EXPECT_EQ(m.warnings(QStringLiteral("Sync client failed, retrying...")), 0);
}

// A manager that goes while its worker still runs lets go of what the connection holds (here its
// connector), even though the worker's controller is never completed.
TEST(ConnectionManager, GoingWithAWorkerStillRunningLetsGoOfTheConnection)
{
    std::shared_ptr<AbortController> running;
    // Starts successfully and never completes the controller, like a worker still busy. The copy
    // in running lets the test confirm that the start took place.
    auto m = std::make_unique<ScriptedManager>([&](std::shared_ptr<AbortController> controller, auto, auto, auto) {
        running = controller;
        return QtFuture::makeReadyFuture();
    });
    class NoConnector final : public PowerSyncBackendConnector {
        QFuture<Credentials> fetchCredentials() override { return QtFuture::makeReadyFuture(Credentials()); }
        QFuture<void> uploadData(PowerSyncDatabase &) override { return QtFuture::makeReadyFuture(); }
    };
    auto connector = std::make_shared<NoConnector>();
    // Watches the connector without keeping it alive. The move into connect() gives away the
    // test's own reference, so whatever still holds the connector afterwards belongs to the
    // connection.
    const std::weak_ptr<NoConnector> watched = connector;
    await(m->manager->connect(std::move(connector), SyncOptions()));
    testsupport::drainEvents();
    ASSERT_TRUE(running);
    // The test drops its controller first, so that nothing it holds can keep the connection alive
    // once the manager is gone.
    running.reset();
    m.reset();
    // Gives clean-up that is queued on the event loop a chance to run before the check.
    testsupport::drainEvents();
    EXPECT_TRUE(watched.expired());
}
