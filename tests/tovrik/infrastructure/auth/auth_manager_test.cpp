/*
 * Drives the account manager through sign-in, sign-out and the upload before sign-out, then checks
 * the database, settings, cookies, log and the requests the backend received. A helper fills a
 * synced register with queued uploads; the sign-out and upload tests start from it. The upload
 * tests use a second manager whose time limit ends only when the test calls pass(), so no test has
 * to sit through the real limit. The last group adds an upload already in flight from the
 * connector and checks that sign-out shares it.
 */
#include "support/backend/account_fixture.h"

#include "tovrik/infrastructure/database/powersync/changelog_edits.h"

#include <QFile>
#include <QPromise>
#include <QSemaphore>
#include <QTimer>

using namespace tovrik;
using namespace testsupport;

namespace {

// Common ground for the tests here: a filled register to sign out of, and two probes, row counts
// and view names, that show what the manager did to the database.
class AuthManagerTest : public AccountFixture {
protected:
    // A synced register: rows in the account and user-data tables, their uploads queued, a user
    // and an organisation in the settings, credentials and a session cookie.
    void fillSyncedRegister()
    {
        // Opened in synced mode because the inserts below must queue uploads in ps_crud; the
        // assertion after them stops the filling if they did not. Each sql() insert is a
        // transaction of its own, which the request counts in the upload tests rely on.
        openDatabase(true);
        sql("INSERT INTO organization(id, name, slug, createdAt, updatedAt) VALUES ('o1', 'Home', 'home', '2026', '2026')");
        sql("INSERT INTO user(id, name, email) VALUES ('u1', 'Ann', 'ann@example.org')");
        sql("INSERT INTO member(id, organizationId, userId, role, createdAt) VALUES ('m1', 'o1', 'u1', 'owner', '2026')");
        sql("INSERT INTO labels(id, type, iconCode, iconBackgroundColor, name, organizationId, createdAt, updatedAt) "
            "VALUES ('l1', 'location', 1, '#ff000000', 'Kitchen', 'o1', '2026-01-01', '2026-01-01')");
        sql("INSERT INTO items(id, name, count, instancesType, itemId, organizationId, locationId, createdAt, updatedAt) "
            "VALUES ('i1', 'Saw', 1, 'independent', 'SAW-1', 'o1', 'l1', '2026-01-01', '2026-01-01')");
        sql("INSERT INTO changelog(id, data, elementType, elementId, type, modificationType, organizationId, createdAt, updatedAt) "
            "VALUES ('c1', '{}', 'item', 'i1', 'data', 'create', 'o1', '2026-01-01', '2026-01-01')");
        // changelog_edits is created by its own function rather than by opening the database, so
        // this has to run before the insert into it. Its rows queue no upload.
        await(database->writeTransaction([](replivo::SqliteConnection &c) { tovrik::changelog_edits::createTable(c); }));
        sql("INSERT INTO changelog_edits(changelog_id, tx_id, elements, changes, recorded_at) VALUES ('c1', 1, '[\"i1\"]', '{}', 0)");
        ASSERT_GT(count("ps_crud"), 0);

        await(settings->setCurrentUserId(QStringLiteral("u1")));
        await(settings->setCurrentUserEmail(QStringLiteral("ann@example.org")));
        await(settings->setCurrentUserName(QStringLiteral("Ann")));
        await(settings->setCurrentOrganizationId(QStringLiteral("o1")));
        await(settings->setSyncEnabled(true));
        await(settings->setHasCompletedLocalSetup(true));
        connector->setUserId(QStringLiteral("u1"));
        connector->setSessionOrgId(QStringLiteral("o1"));

        // The cookie arrives through a real exchange, so the client itself stores it in its jar
        // file. The sign-out test can then check that the file disappears.
        ServerAnswer withCookie = ServerAnswer::json(200, {});
        withCookie.setCookies = {"sid=abc; Path=/"};
        backend.answer("GET", "/auth/get-session", withCookie);
        await(http->send({"GET", QUrl(backend.baseUrl() + "/auth/get-session"), {}, {}}));
        // Drops the log lines of the filling, so that a test comparing the log afterwards sees
        // just what the manager wrote.
        logger->clearHistory();
    }

    // Serves both sign-out outcomes: every count zero after a success, every count unchanged after
    // a failure. A table that sign-out has to empty must be named here, or neither test notices
    // it. ps_crud is included because deletions may themselves queue uploads.
    QMap<QString, qint64> rowCounts()
    {
        QMap<QString, qint64> counts;
        for (const QString &table : QStringList{"organization", "user", "member", "items", "labels", "changelog", "label_hierarchy", "changelog_edits", "ps_crud"})
            counts.insert(table, count(table));
        return counts;
    }

    // Tells which mode the schema is in: the tests expect inactive_local_items after sign-in and
    // inactive_synced_items after sign-out.
    bool viewExists(const QString &name)
    {
        return !sql("SELECT 1 FROM sqlite_master WHERE type = 'view' AND name = ?", {name}).isEmpty();
    }
};

TEST_F(AuthManagerTest, SigningInWhileConnectedDisconnectsWaitsSwitchesAndReconnects)
{
    openDatabase(false);
    sync->status = connectedStatus();
    // The fake goes on reporting activity for three status reads, and each costs one wait: three
    // lingering reads give the three waits of pollInterval expected below.
    sync->lingeringReads = 3;
    await(settings->setSyncEnabled(false));

    await(manager->onLogin());

    EXPECT_EQ(sync->calls, QStringList({"disconnect", "connect"}));
    EXPECT_EQ(delayer->waits, QList<std::chrono::milliseconds>(3, AuthManagerImpl::pollInterval));
    EXPECT_TRUE(viewExists("inactive_local_items"));
    EXPECT_TRUE(storedSettings().isSyncEnabled);
    // The whole sequence is compared in order: the schema changes only after the disconnect, and
    // the reconnect comes last, once sync is enabled in the settings.
    EXPECT_EQ(linesStartingWith("AuthManager"),
              QStringList({"info: AuthManager.onLogin() - Starting login sequence",
                           "debug: AuthManager.onLogin: Status - connected=true, connecting=false",
                           "debug: AuthManager.onLogin: Disconnecting PowerSync before schema update",
                           "debug: AuthManager.onLogin: Updating schema to synced mode",
                           "debug: AuthManager.onLogin: Setting syncEnabled=true",
                           "info: AuthManager.onLogin: SUCCESS - Login complete",
                           "debug: AuthManager.onLogin: Reconnecting PowerSync"}));
}

TEST_F(AuthManagerTest, SigningInIdleNeitherDisconnectsNorPollsNorConnects)
{
    openDatabase(false);
    // Starts from an absent value, so the default state found at the end can only have been
    // written by onLogin.
    ASSERT_FALSE(storedSettings().scannedItemsState.has_value());
    await(manager->onLogin());
    EXPECT_TRUE(sync->calls.isEmpty());
    EXPECT_TRUE(delayer->waits.isEmpty());
    EXPECT_TRUE(storedSettings().isSyncEnabled);
    // The feature states are back at their defaults.
    EXPECT_EQ(storedSettings().scannedItemsState, ScannedItemsState{});
}

TEST_F(AuthManagerTest, ASyncClientThatWillNotStopIsWaitedForFiveSecondsAndAFailingDisconnectIgnored)
{
    openDatabase(false);
    sync->status.connecting = true;
    // Far more reads than maxPolls, so the polling can end only by its own cap and not because the
    // client became idle.
    sync->lingeringReads = 1000;
    sync->failDisconnect = true;
    // The database refuses nothing here (the fake client is not the database's own), so the
    // sequence ends as usual once the waits run out.
    await(manager->onLogin());
    EXPECT_EQ(delayer->waits.size(), AuthManagerImpl::maxPolls);
    EXPECT_TRUE(lines().contains("debug: AuthManager.onLogin: Disconnect call threw (may be expected): socket already closed"));
}

TEST_F(AuthManagerTest, SigningOutEmptiesEverythingInOneTransactionAndReturnsToLocalOnly)
{
    fillSyncedRegister();
    sync->status = connectedStatus();

    await(manager->onLogout());

    EXPECT_EQ(sync->calls, QStringList({"disconnect"}));
    // ps_crud is among these tables, so this also proves that the deletions of the wipe left no
    // uploads of their own in the queue.
    for (const auto &[table, rows] : rowCounts().asKeyValueRange())
        EXPECT_EQ(rows, 0) << table.toStdString();
    EXPECT_TRUE(viewExists("inactive_synced_items"));
    const LocalSettings stored = storedSettings();
    // False only if all four optionals are empty; one identity field left behind makes the whole
    // expression true.
    EXPECT_FALSE(stored.currentUserId || stored.currentUserEmail || stored.currentUserName || stored.currentOrganizationId);
    EXPECT_FALSE(stored.isSyncEnabled);
    EXPECT_FALSE(stored.hasCompletedLocalSetup);
    EXPECT_FALSE(connector->isAuthenticated());
    EXPECT_FALSE(connector->userId().has_value());
    EXPECT_FALSE(QFile::exists(dir.filePath(".cookies/cookies.json")));

    // An exact list, so order counts: credentials, cookies and settings are cleared only after the
    // database wipe is through. The five skipped local tables are expected because the register
    // was opened in synced mode and has none of them.
    const QStringList expected{
        "info: AuthManager.onLogout() - Starting logout sequence",
        "debug: AuthManager.onLogout: Disconnecting PowerSync",
        "debug: AuthManager.onLogout: Clearing auth tables",
        "debug: AuthManager.onLogout: Clearing local-only tables",
        "debug: AuthManager._safeDelete: Table local_items not found, skipping",
        "debug: AuthManager._safeDelete: Table local_items_labels not found, skipping",
        "debug: AuthManager._safeDelete: Table local_labels not found, skipping",
        "debug: AuthManager._safeDelete: Table local_user_settings not found, skipping",
        "debug: AuthManager._safeDelete: Table local_changelog not found, skipping",
        "debug: AuthManager.onLogout: Clearing synced user data tables",
        "debug: AuthManager.onLogout: PowerSync disconnected and cleared",
        "debug: AuthManager.onLogout: Connector credentials cleared",
        "debug: AuthManager.onLogout: Cookies cleared",
        "debug: AuthManager.onLogout: Local settings cleared",
        "debug: AuthManager.onLogout: Schema switched to local mode",
        "info: AuthManager.onLogout: SUCCESS - Logout complete",
    };
    QStringList manager;
    for (const QString &line : lines()) {
        if (line.contains("AuthManager"))
            manager << line;
    }
    EXPECT_EQ(manager, expected);
}

TEST_F(AuthManagerTest, AFailedWipeLeavesTablesQueueAndSettingsAsTheyWere)
{
    fillSyncedRegister();
    // RAISE(ABORT) makes the wipe's DELETE on ps_buckets fail, and with it the transaction around
    // it. The trigger fires per deleted row, so ps_buckets must hold a row. SQLite keeps a TEMP
    // trigger to the connection that made it, so it works only while the wipe writes on the same
    // connection as sql().
    sql("CREATE TEMP TRIGGER refuse_clear BEFORE DELETE ON ps_buckets BEGIN SELECT RAISE(ABORT, 'disk on fire'); END");
    const auto before = rowCounts();
    // Row counts alone would miss an entry swapped for another, so the content of the queue is
    // compared as well.
    const QString queueBefore = sql("SELECT group_concat(data, '|') FROM ps_crud").at(0).at(0).toString();
    const LocalSettings settingsBefore = storedSettings();

    EXPECT_THROW(await(manager->onLogout()), std::exception);

    EXPECT_EQ(rowCounts(), before);
    EXPECT_EQ(sql("SELECT group_concat(data, '|') FROM ps_crud").at(0).at(0).toString(), queueBefore);
    EXPECT_FALSE(queueBefore.contains("DELETE"));
    EXPECT_EQ(storedSettings(), settingsBefore);
    // Credentials are dropped only after the wipe has committed, so a failed sign-out leaves the
    // user signed in and able to try again.
    EXPECT_TRUE(connector->isAuthenticated());
    EXPECT_TRUE(lines().contains("error: AuthManager.onLogout FAILED"));
    EXPECT_FALSE(lines().contains("debug: AuthManager.onLogout: PowerSync disconnected and cleared"));
}

// A time limit that passes only when the test says so.
class HeldBoundDelayer final : public Delayer {
public:
    QFuture<void> delay(std::chrono::milliseconds duration) override
    {
        waits.append(duration);
        // The promise is started but not finished, so its future stays pending. It must be kept in
        // held: a QPromise destroyed unfinished cancels its future, which would end the wait
        // without pass().
        held.push_back(std::make_shared<QPromise<void>>());
        held.back()->start();
        return held.back()->future();
    }
    const foundation::Clock &clock() const override { return fakeClock; }
    // Ends the waits handed out so far; one requested after this call stays pending until the next
    // call.
    void pass()
    {
        for (const auto &promise : held)
            promise->finish();
    }

    foundation::FakeClock fakeClock{foundation::DateTime::fromUtcParts(2026, 3, 10, 12)};
    QList<std::chrono::milliseconds> waits;
    std::vector<std::shared_ptr<QPromise<void>>> held;
};

class UploadBeforeSignOut : public AuthManagerTest {
protected:
    void SetUp() override
    {
        AuthManagerTest::SetUp();
        fillSyncedRegister();
        queued = count("ps_crud");
        // Built last because it takes the database that fillSyncedRegister opened. It shares
        // everything with the fixture's manager except the delayer, which is the held one.
        bounded = std::make_shared<AuthManagerImpl>(database, sync, connector, http, settings, logger, bound);
    }

    std::shared_ptr<HeldBoundDelayer> bound = std::make_shared<HeldBoundDelayer>();
    std::shared_ptr<AuthManagerImpl> bounded;
    qint64 queued = 0;
};

TEST_F(UploadBeforeSignOut, SendsEveryQueuedTransactionAndAnswersNothingLeft)
{
    backend.answer("POST", "/data", ServerAnswer::json(200, {{"success", true}, {"processed", 1}}));
    EXPECT_EQ(await(bounded->uploadPendingChanges()).edits, 0) << logText().toStdString();
    EXPECT_EQ(count("ps_crud"), 0);
    // More than one request shows that the whole queue was sent and not just its first
    // transaction, while the single recorded wait shows that one limit covers all of them.
    EXPECT_GT(backend.requests().count("/data"), 1);
    EXPECT_EQ(bound->waits, QList<std::chrono::milliseconds>({AuthManagerImpl::uploadBound}));
}

TEST_F(UploadBeforeSignOut, AFailedUploadIsNotRetriedAndTheUsersChangesAreCounted)
{
    // The label and the item count; their history entry and the backend's own rows do not.
    backend.answer("POST", "/data", ServerAnswer::json(500, {{"error", "down"}}));
    const UnsentChanges unsent = await(bounded->uploadPendingChanges());
    EXPECT_EQ(unsent.edits, 2);
    EXPECT_TRUE(unsent.refused.isEmpty());
    // Nothing leaves the queue without an accepted answer, and the single request shows that
    // sending stops at the first failure instead of moving on to later transactions.
    EXPECT_EQ(count("ps_crud"), queued);
    EXPECT_EQ(backend.requests().count("/data"), 1);
    EXPECT_TRUE(lines().contains(QStringLiteral("info: AuthManager.uploadPendingChanges: 2 queued changes left")));
}

// The sign-out is held up to tell the user of the refused label; the rest still goes up.
TEST_F(UploadBeforeSignOut, ARefusalOnTheWayIsAnsweredWithTheRest)
{
    // Answers by content: the transaction with the label gets a final refusal (retryable false),
    // any other is accepted. Unlike the 500 above, a refusal does not stop the sending.
    backend.handle("POST", "/data", [](const RecordedRequest &request) {
        if (request.body.contains("Kitchen"))
            return ServerAnswer::json(200, {{"success", false}, {"processed", 0}, {"error", "Not allowed"}, {"retryable", false}});
        return ServerAnswer::json(200, {{"success", true}, {"processed", 1}});
    });
    const UnsentChanges unsent = await(bounded->uploadPendingChanges());
    EXPECT_EQ(unsent.edits, 0) << logText().toStdString();
    ASSERT_EQ(unsent.refused.size(), 1);
    // The saw stays, without the location the organisation never had.
    QStringList named;
    for (const tovrik::RefusedEdit &edit : unsent.refused.first().edits)
        named << edit.name;
    EXPECT_EQ(named, (QStringList{"Kitchen", "Saw"}));
    EXPECT_TRUE(unsent.needsAsking());
    EXPECT_EQ(count("ps_crud"), 0);
    // One request for each of the six synced inserts: organization, user, member, label, item and
    // changelog. A seventh would mean that the refused label was sent again.
    EXPECT_EQ(backend.requests().count("/data"), 6);
}

TEST_F(UploadBeforeSignOut, AnUploadStillRunningAtTheBoundIsNotWaitedFor)
{
    ServerAnswer slow = ServerAnswer::json(200, {{"success", true}, {"processed", 1}});
    slow.headDelay = std::chrono::milliseconds(60000);
    backend.answer("POST", "/data", slow);
    QFuture<UnsentChanges> left = bounded->uploadPendingChanges();
    // The limit may pass only once a request has reached the backend; otherwise the test would
    // cover an upload not yet begun.
    ASSERT_TRUE(processEventsUntil([&] { return backend.requests().count("/data") == 1; }));
    EXPECT_FALSE(left.isFinished());
    bound->pass();
    EXPECT_EQ(await(left).edits, 2);
    // Fails the request still held by the 60-second delay, rather than leaving it pending for the
    // teardown.
    http->close();
}

// The item and the label went up; their history entry's upload is still on its way at the bound.
// It is asked about, and the sending ends with the answer instead of waiting for that upload.
TEST_F(UploadBeforeSignOut, AHistoryEntryStillOnItsWayAtTheBoundIsCountedAndNothingWaitsForIt)
{
    // Leaves just the history entry. Beside the label and the item it is not counted (the other
    // tests expect 2), but alone it counts as 1, so the user is still asked.
    sql("DELETE FROM ps_crud WHERE data NOT LIKE '%changelog%'");
    ASSERT_EQ(count("ps_crud"), 1);
    ServerAnswer slow = ServerAnswer::json(200, {{"success", true}, {"processed", 1}});
    slow.headDelay = std::chrono::milliseconds(60000);
    backend.answer("POST", "/data", slow);
    // The sending holds its own reference to the database while it runs. A return to this count
    // therefore shows that it has ended, and it must be seen before http->close(), which would end
    // the upload anyway.
    const long idle = database.use_count();
    QFuture<UnsentChanges> left = bounded->uploadPendingChanges();
    ASSERT_TRUE(processEventsUntil([&] { return backend.requests().count("/data") == 1; }));
    EXPECT_FALSE(left.isFinished());
    bound->pass();
    const UnsentChanges unsent = await(left);
    EXPECT_EQ(unsent.edits, 1);
    EXPECT_TRUE(unsent.needsAsking());
    EXPECT_TRUE(processEventsUntil([&] { return database.use_count() == idle; })) << "the sending still waits for the upload";
    http->close();
}

// Once answered, the bound's wait, still running, keeps nothing of the manager.
TEST_F(UploadBeforeSignOut, TheBoundStillRunningKeepsNothingOfTheManager)
{
    sql("DELETE FROM ps_crud");
    EXPECT_EQ(await(bounded->uploadPendingChanges()).edits, 0);
    // The limit is requested even for an empty queue, and its wait is still pending here. The
    // fixture keeps the delayer alive, so the manager can expire only if that pending wait holds
    // no reference to it.
    ASSERT_EQ(bound->held.size(), 1u);
    const std::weak_ptr<AuthManagerImpl> watched = bounded;
    bounded.reset();
    // Let go on the database's and the bound's threads: waited for, not for a fixed number of turns.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return watched.expired(); }));
}

// The sync worker's upload of the label is in flight as sign-out begins, its answer held by the
// backend until the test lets it go.
struct InFlightCase {
    const char *name;
    ServerAnswer answer;
    // Let go before the bound passes; otherwise only after sign-out has answered.
    bool answeredWithinTheBound;
    qint64 editsLeft;
    QStringList refused;
    // Empty means that the upload already in flight must succeed; otherwise the exact text it must
    // fail with.
    QString workerFailure;
};

// WithParamInterface instead of TestWithParam, because the base already derives from
// ::testing::Test and a second copy of it would be ambiguous.
class SignOutBesideAnUpload : public UploadBeforeSignOut, public ::testing::WithParamInterface<InFlightCase> {
protected:
    void TearDown() override
    {
        // Frees any backend handler still blocked on the semaphore before the base stops the
        // server, also when a failed assertion ended the test early.
        letGo->release(100);
        UploadBeforeSignOut::TearDown();
    }
    QStringList labelUploads() const
    {
        QStringList bodies;
        for (const RecordedRequest &request : backend.requests().to(QStringLiteral("/data"), "POST"))
            if (request.body.contains("Kitchen"))
                bodies << QString::fromUtf8(request.body);
        return bodies;
    }

    std::shared_ptr<QSemaphore> letGo = std::make_shared<QSemaphore>();
};

// Sign-out shares the upload in flight (its answer, its refusal; nothing sent twice) and finishes
// or asks within its bound, while the event loop keeps turning; the upload itself ends as its
// answer says, whoever still waits for it.
TEST_P(SignOutBesideAnUpload, FinishesOrAsksWithinTheBoundWhileTheWindowAnswers)
{
    const InFlightCase &c = GetParam();
    // Removes what was queued ahead of the label, here the organization, user and member rows, so
    // that the label is the first transaction the worker sends.
    sql("DELETE FROM ps_crud WHERE id < (SELECT min(id) FROM ps_crud WHERE data LIKE '%Kitchen%')");
    backend.handle("POST", "/data", [letGo = letGo, held = c.answer](const RecordedRequest &request) {
        if (!request.body.contains("Kitchen"))
            return ServerAnswer::json(200, {{"success", true}, {"processed", 1}});
        // Holds the answer until the test releases a permit, for at most 30 seconds. The answer is
        // the same either way, so a timeout here shows only as lateness.
        letGo->tryAcquire(1, 30000);
        return held;
    });
    const QFuture<void> worker = connector->uploadData(*database);
    ASSERT_TRUE(processEventsUntil([&] { return labelUploads().size() == 1; }));

    // Five ticks at 10 ms mean that the event loop ran for about 50 ms while the answer was held;
    // a blocking wait inside uploadPendingChanges would keep the count from rising.
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start();
    const QFuture<UnsentChanges> left = bounded->uploadPendingChanges();
    ASSERT_TRUE(processEventsUntil([&] { return ticks >= 5; })) << "the event loop stopped";
    EXPECT_FALSE(left.isFinished());
    if (c.answeredWithinTheBound)
        letGo->release();
    else
        bound->pass();
    const UnsentChanges unsent = await(left);

    EXPECT_EQ(unsent.edits, c.editsLeft);
    QStringList refused;
    for (const RefusedChanges &refusal : unsent.refused)
        for (const RefusedEdit &edit : refusal.edits)
            refused += edit.name;
    EXPECT_EQ(refused, c.refused);
    EXPECT_EQ(unsent.needsAsking(), c.editsLeft > 0 || !c.refused.isEmpty());
    // Still one request for the label: sign-out waited for the worker's upload instead of starting
    // a second one.
    EXPECT_EQ(labelUploads().size(), 1);
    if (!c.answeredWithinTheBound) {
        EXPECT_FALSE(worker.isFinished());
        letGo->release();
    }
    EXPECT_EQ(failureOf(worker), c.workerFailure);
    // A worker that ends without failure has taken the label out of the queue, whether it was
    // accepted or refused. After a failure it stays queued, so that case is left out.
    if (c.workerFailure.isEmpty()) {
        EXPECT_EQ(sql("SELECT count(*) FROM ps_crud WHERE data LIKE '%Kitchen%'").at(0).at(0).toInt(), 0);
    }
}

const ServerAnswer accepted = ServerAnswer::json(200, {{"success", true}, {"processed", 1}});

// A refused label leaves the queue, hence 0 edits left but two names to tell. A 500 keeps label
// and item queued, hence 2. The unanswered case also gives 2, as the count is taken at the limit,
// although its worker succeeds later. The names become part of the test names, so they must be
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    InFlight, SignOutBesideAnUpload,
    ::testing::Values(InFlightCase{"answeredLate", accepted, true, 0, {}, {}},
                      InFlightCase{"refused",
                                   ServerAnswer::json(200, {{"success", false}, {"processed", 0}, {"error", "Not allowed"}, {"retryable", false}}),
                                   true, 0, {"Kitchen", "Saw"}, {}},
                      InFlightCase{"failing", ServerAnswer::json(500, {{"code", "INTERNAL"}}), true, 2, {}, "Upload failed: HTTP 500"},
                      InFlightCase{"neverAnswered", accepted, false, 2, {}, {}}),
    [](const ::testing::TestParamInfo<InFlightCase> &info) { return std::string(info.param.name); });

TEST_F(UploadBeforeSignOut, AnEmptyQueueSendsNothing)
{
    sql("DELETE FROM ps_crud");
    // The answer has to come although pass() is never called: an empty queue must not wait for the
    // limit.
    EXPECT_EQ(await(bounded->uploadPendingChanges()).edits, 0) << logText().toStdString();
    EXPECT_EQ(backend.requests().count("/data"), 0);
}

} // namespace
