/*
 * Drives the notifier from stored settings and a scripted backend, and checks it by its state
 * text, the calls reaching the fake sync client and the logged actions. The notifier tests store a
 * sign-in where they need one, start the container and wait for the expected state; several then
 * settle so that unwanted extra work would be seen too. Periodic and delayed work is checked by
 * moving the fake clock to just before and then exactly onto the due time. The last test needs no
 * container: it measures the retry helper's waits on a fake clock.
 */
#include "sync_state_fixture.h"

#include "tovrik/infrastructure/database/powersync/schema_refresh_trigger.h"
#include "tovrik/infrastructure/database/powersync/sync_connection_providers.h"

#include "foundation/futures.h"
#include "foundation/retry.h"
#include "foundation/seeded_random_source.h"

#include "support/qt_printers.h"

using namespace tovrik;
using namespace testsupport;


TEST_F(SyncStateNTest, NobodySignedInStaysLocalOnlyAndCallsNothing)
{
    start();
    settle();
    EXPECT_EQ(valueText(), "SyncState.localOnly()");
    // Three minutes would cover several of the one-minute session refreshes, so a refresh running
    // without a user would leave a request behind.
    timers->advance(std::chrono::minutes(3));
    settle();
    EXPECT_TRUE(backend.requests().all().isEmpty());
    EXPECT_TRUE(sync->calls.isEmpty());
    EXPECT_TRUE(linesStartingWith("Executing action").isEmpty());
}

// The stored user has no session but sync is enabled, so the notifier must fetch a session before
// it can connect.
TEST_F(SyncStateNTest, AnExpiredSessionIsFetchedOnceAndThenSyncConnects)
{
    backend.scriptSignedInUser("u1", "Ann", "ann@example.org", "session-secret", QStringLiteral("org1"), "s=1");
    signedIn(true, false);
    start(true);
    ASSERT_TRUE(processEventsUntil([&] { return valueText() == "SyncState.connecting(userId: u1)"; }));
    // The state alone does not show that nothing more follows; settling gives a second connect or
    // a third session request time to appear.
    settle();

    EXPECT_EQ(sync->calls, QStringList({"connect"}));
    EXPECT_EQ(connector->userId(), std::nullopt); // the container's own connector is used, not the fixture's
    const TovrikConnectorPtr used = container->read(tovrikConnectorProvider);
    EXPECT_EQ(used->userId(), QStringLiteral("u1"));
    EXPECT_EQ(used->sessionOrgId(), QStringLiteral("org1"));
    // One request on entering SessionExpired, one more as part of connecting.
    EXPECT_EQ(sessionRequests(), 2);
    EXPECT_EQ(linesStartingWith("Executing action"),
              QStringList({"info: Executing action: SyncAction.fetchSession()", "info: Executing action: SyncAction.connectPowerSync(userId: u1)",
                           "info: Executing action: SyncAction.fetchSession()"}));
    // Readers saw loading with the old state kept while the actions ran.
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_TRUE(seen.first().isLoading());

    // A rebuild that computes the same state runs nothing again.
    container->invalidate(syncStateNProvider);
    settle();
    EXPECT_EQ(sync->calls, QStringList({"connect"}));

    // The session is refreshed every minute, each rebuild starting the period again.
    const qsizetype before = sessionRequests();
    timers->advance(std::chrono::seconds(59));
    container->invalidate(syncStateNProvider);
    // The rebuild has to run before the clock moves again, as it is what restarts the period.
    // After the next 59 s, 118 s have passed since the first start but 59 s since the rebuild, so
    // no refresh is due; one more second makes it 60.
    settle();
    timers->advance(std::chrono::seconds(59));
    settle();
    EXPECT_EQ(sessionRequests(), before);
    timers->advance(std::chrono::seconds(1));
    // The timer fires within advance(), but the request reaches the backend through the event
    // loop, hence the wait.
    ASSERT_TRUE(processEventsUntil([&] { return sessionRequests() == before + 1; }));
    EXPECT_FALSE(logText().contains(QStringLiteral("session-secret")));
}

TEST_F(SyncStateNTest, MigratingSwitchesTheSchemaThenConnectsAndRefreshesTheSchemaLater)
{
    backend.scriptSignedInUser("u1", "Ann", "ann@example.org", "session-secret", QStringLiteral("org1"), "s=1");
    signedIn(false, true, true);
    // Opened here with the local schema so that a row without an organization exists before the
    // notifier migrates; start() keeps this database.
    openDatabase(false);
    sql(QStringLiteral("INSERT INTO items(id, name, count) VALUES ('i1', 'Saw', 1)"));
    int refreshes = 0;
    start();
    // No immediate firing, so `refreshes` counts changes from here on and not the trigger's
    // present value.
    auto trigger = container->listen(schemaRefreshTriggerProvider, [&](const int &) { ++refreshes; });

    ASSERT_TRUE(processEventsUntil([&] { return valueText() == "SyncState.connecting(userId: u1)"; }));
    settle();
    EXPECT_EQ(linesStartingWith("Switch"),
              QStringList({"info: Switching to synced schema, user: u1, org: org1", "info: Switching to synced schema",
                           "info: Switched to synced schema", "info: Switched to synced schema, user: u1, org: org1"}));
    // The row made before sign-in takes over the signed-in organization, null becoming org1.
    EXPECT_EQ(linesStartingWith("Items "),
              QStringList({"info: Items before migration: [{id: i1, organizationId: null}]",
                           "info: Items after migration: [{id: i1, organizationId: org1}]"}));
    // Both flags must be turned round in the stored settings, or the next build would compute
    // migrating again instead of connecting.
    const LocalSettings stored = storedSettings();
    EXPECT_TRUE(stored.isSyncEnabled);
    EXPECT_FALSE(stored.needsMigration);
    EXPECT_EQ(sync->calls, QStringList({"connect"}));

    EXPECT_EQ(refreshes, 0);
    // The refresh is due 200 ms after the switch on the fake clock: nothing at 199, one at 200.
    timers->advance(std::chrono::milliseconds(199));
    EXPECT_EQ(refreshes, 0);
    timers->advance(std::chrono::milliseconds(1));
    EXPECT_EQ(refreshes, 1);
}

TEST_F(SyncStateNTest, AFailedActionIsLoggedAndTheStateStays)
{
    // QString() stores an organization that is present but empty, so the state still becomes
    // migrating and the schema switch is what rejects it.
    signedIn(false, true, true, QString());
    start();
    ASSERT_TRUE(processEventsUntil([&] { return valueText() == "SyncState.migrating(organizationId: , userId: u1)"; }));
    // Asserted, not expected, because first() below needs a non-empty list.
    ASSERT_EQ(linesStartingWith("SyncAction failed").size(), 1);
    EXPECT_TRUE(linesStartingWith("SyncAction failed").first().contains(
        "SyncAction.switchSchema(organizationId: , userId: u1) - Cannot migrate with empty organization ID"));
}

TEST_F(SyncStateNTest, ManualSyncReconnectsAndRebuildsEvenAfterAFailedFirstBuild)
{
    backend.scriptSignedInUser("u1", "Ann", "ann@example.org", "session-secret", QStringLiteral("org1"), "s=1");
    signedIn(true, true);
    // One failing status read breaks the first build, leaving no earlier state to fall back on;
    // the rebuild's read succeeds.
    sync->failStatusReads = 1;
    start(true);
    settle();
    EXPECT_ANY_THROW(container->read(syncStateNProvider));

    await(container->notifier(syncStateNProvider).triggerManualSync());
    ASSERT_TRUE(processEventsUntil([&] { return valueText() == "SyncState.connecting(userId: u1)"; }));
    settle();
    EXPECT_EQ(sync->calls, QStringList({"connect"})); // from the rebuild, no reconnect before it

    // Connected: disconnect, connect without waiting, and rebuild.
    sync->calls.clear();
    // Set before the second manual sync, which disconnects first because it finds a live
    // connection.
    sync->status = connectedStatus();
    sync->status.hasSynced = true;
    sync->status.lastSyncedAt = foundation::DateTime::fromUtcParts(2026, 3, 10, 11);
    await(container->notifier(syncStateNProvider).triggerManualSync());
    ASSERT_TRUE(processEventsUntil([&] { return valueText().startsWith("SyncState.synced(userId: u1"); }));
    EXPECT_EQ(sync->calls, QStringList({"disconnect", "connect"}));
}

TEST(SessionRetry, WaitsGrowTwofoldWithASeededSpreadUpToTheMaximum)
{
    auto clock = std::make_shared<foundation::FakeClock>(foundation::DateTime::fromUtcParts(2026, 3, 10, 12));
    auto timers = std::make_shared<foundation::FakeTimers>(clock);
    QObject context;
    int attempts = 0;
    QFuture<int> outcome = foundation::retry<int>(
        [&]() -> QFuture<int> {
            // Attempts 1 to 4 fail and the fifth succeeds, which makes four waits.
            if (++attempts < 5)
                return foundation::failedFuture<int>(std::runtime_error("offline"));
            return QtFuture::makeReadyFuture(42);
        },
        foundation::RetryOptions{}, timers, std::make_shared<foundation::SeededRandomSource>(7), &context);
    // The bound is 20 s of fake time; four waits at their longest take 1.25 * 6000 = 7500 ms.
    for (int step = 0; !outcome.isFinished() && step < 20000; ++step) {
        // Events go first so that a failed attempt can set its next timer before the clock ticks;
        // otherwise the ticks spent in between would add to the measured time.
        QCoreApplication::processEvents();
        timers->advance(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(outcome.isFinished());
    EXPECT_EQ(outcome.result(), 42);
    EXPECT_EQ(attempts, 5);

    // The same seed gives the same waits: 400, 800, 1600 and 3200 ms, each within a quarter.
    foundation::SeededRandomSource seeded(7);
    // A fresh source with the same seed repeats the draws made by the retry above, provided the
    // waits are asked for in the same order.
    const foundation::RetryOptions options;
    std::int64_t total = 0;
    for (int attempt = 1; attempt <= 4; ++attempt) {
        const auto wait = options.delayAfter(attempt, seeded).count();
        // Attempt 1 gives 200 * 2 = 400, so 300 to 500 ms are accepted; attempt 4 gives 3200, so
        // 2400 to 4000.
        const double base = 200.0 * (1 << attempt);
        EXPECT_GE(wait, 0.75 * base);
        EXPECT_LE(wait, 1.25 * base);
        total += wait;
    }
    // Doubling would reach 200 * 2^20, over 200 million ms; the result is exactly the maximum,
    // with no spread left on it.
    EXPECT_EQ(options.delayAfter(20, seeded).count(), 30000);
    // The clock moved by the retry's own waits alone, so it must agree with the sum; 5 ms allow
    // for about one tick lost per wait.
    EXPECT_NEAR(double(clock->now().millisecondsSinceEpoch() - foundation::DateTime::fromUtcParts(2026, 3, 10, 12).millisecondsSinceEpoch()),
                double(total), 5.0);
}
