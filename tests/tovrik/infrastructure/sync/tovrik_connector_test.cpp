/*
 * Runs the sync connector against a scripted backend and checks how credentials are fetched,
 * cached and dropped, how queued changes become one upload request, and what is left in the queue
 * after different answers. The first fixture builds a signed-out connector; the second adds an
 * open database, a user and a session organisation. A test scripts the backend's answer, calls the
 * connector, waits for its future and then compares the recorded requests, the rows left in
 * ps_crud and the connector's log channel. The answer has to be scripted before the call that
 * needs it.
 */
#include "tovrik/infrastructure/database/powersync/tovrik_connector.h"

#include "replivo/sync/invalid_argument_error.h"

#include "support/backend/account_fixture.h"
#include "support/qt_printers.h"

using foundation::OrderedJson;
using testsupport::await;
using testsupport::ServerAnswer;

namespace {

// Holds a connector that stays signed out until a test sets a user id. Results are judged from
// outside, by the requests the backend recorded and the lines that were logged.
class TovrikConnectorTest : public testsupport::AccountFixture {
protected:
    void SetUp() override
    {
        // The base set-up goes first: makeConnector hands over openapi and logger, which have to
        // exist by then.
        AccountFixture::SetUp();
        connector = makeConnector(QStringLiteral("https://sync.example.org"));
    }
    // Takes the endpoint as a parameter so that a test can build a second connector on the same
    // backend. A bad endpoint does not fail here; it comes out later, through the future of the
    // credentials.
    tovrik::TovrikConnectorPtr makeConnector(const QString &url)
    {
        auto made = std::make_shared<tovrik::TovrikConnector>(openapi, url);
        made->setLogger(logger);
        // The gate reads gateOpen when it is asked, not when it is installed, so a test can close
        // and reopen it on a connector that already exists.
        made->setCanUpload([this] { return QtFuture::makeReadyFuture(gateOpen); });
        return made;
    }
    // Stays in force for repeated requests, unlike answerOnce: one call here serves both fetches
    // of the in-flight test. Calling it again replaces the token.
    void answerToken(const QByteArray &token)
    {
        backend.answer("GET", QStringLiteral("/auth/token"), ServerAnswer::json(200, OrderedJson{{"token", token.toStdString()}}));
    }
    qsizetype tokenRequests() const { return backend.requests().to(QStringLiteral("/auth/token")).size(); }
    QList<testsupport::RecordedRequest> uploads() const { return backend.requests().to(QStringLiteral("/data"), "POST"); }
    // The connector's own channel is a second place where text can leak, apart from logText(), so
    // the token test searches both.
    QStringList channelLines() const
    {
        QStringList lines;
        for (const auto &record : connector->channel()->history())
            lines << record.message;
        return lines;
    }

    bool gateOpen = true;
};

TEST_F(TovrikConnectorTest, CredentialsComeFromOneFetchAndNeverShowTheToken)
{
    // Not signed in: none, and the backend is not asked.
    EXPECT_FALSE(await(connector->getCredentialsCached()).has_value());
    // An explicit fetch without a user also ends in an empty result rather than an exception, and
    // the count below shows that it never reached the backend.
    EXPECT_FALSE(await(connector->fetchCredentials()).has_value());
    EXPECT_EQ(tokenRequests(), 0);
    EXPECT_TRUE(channelLines().contains(QStringLiteral("User not authenticated")));

    answerToken("secret-1");
    connector->setUserId(QStringLiteral("u1"));
    // Both calls are made before either is waited for, so the second arrives while the first fetch
    // is open. The count of 1 below shows that the cached getter and the prefetch shared one
    // request.
    QFuture<replivo::PowerSyncBackendConnector::Credentials> first = connector->getCredentialsCached();
    QFuture<replivo::PowerSyncBackendConnector::Credentials> second = connector->prefetchCredentials();
    const auto credentials = await(first);
    ASSERT_TRUE(credentials.has_value());
    EXPECT_EQ(await(second), credentials);
    EXPECT_EQ(tokenRequests(), 1);
    EXPECT_EQ(credentials->token(), QStringLiteral("secret-1"));
    EXPECT_EQ(credentials->userId(), QStringLiteral("u1"));
    EXPECT_EQ(credentials->endpoint(), QStringLiteral("https://sync.example.org"));

    // Cached until invalidated.
    EXPECT_EQ(await(connector->getCredentialsCached()), credentials);
    EXPECT_EQ(tokenRequests(), 1);
    // The new answer is in place before the cache is dropped, so reading "secret-2" can only mean
    // that a second request was made.
    answerToken("secret-2");
    connector->invalidateCredentials();
    EXPECT_EQ(await(connector->getCredentialsCached())->token(), QStringLiteral("secret-2"));
    EXPECT_EQ(tokenRequests(), 2);

    // Both tokens begin with "secret", so this one word covers the first and the renewed token.
    EXPECT_FALSE(logText().contains(QStringLiteral("secret")));
    EXPECT_FALSE(channelLines().join('\n').contains(QStringLiteral("secret")));
}

// A token that arrives after the credentials were cleared must not sign the user in again, neither
// through the waiting future nor through the cache.
TEST_F(TovrikConnectorTest, ClearedCredentialsAreNotRefilledByAFetchInFlight)
{
    answerToken("secret-1");
    connector->setUserId(QStringLiteral("u1"));
    ASSERT_TRUE(await(connector->getCredentialsCached()).has_value());

    // With the cache emptied, the prefetch has to ask the backend. That makes the second of the
    // two requests counted at the end; the last cached read adds none, as there is no user any
    // more.
    connector->invalidateCredentials();
    QFuture<replivo::PowerSyncBackendConnector::Credentials> inFlight = connector->prefetchCredentials();
    connector->clearCredentials();
    EXPECT_FALSE(await(inFlight).has_value());
    EXPECT_FALSE(await(connector->getCredentialsCached()).has_value());
    EXPECT_FALSE(connector->isAuthenticated());
    EXPECT_EQ(tokenRequests(), 2);
}

// Two different outcomes: a refused token gives an empty result and a log line, while an unusable
// endpoint throws through the future.
TEST_F(TovrikConnectorTest, NoTokenOrABadEndpointGivesNoCredentials)
{
    connector->setUserId(QStringLiteral("u1"));
    // Used up by one request, so the 401 does not linger for the endpoint cases below.
    backend.answerOnce("GET", QStringLiteral("/auth/token"), ServerAnswer::json(401, OrderedJson{{"code", "UNAUTHORIZED"}}));
    EXPECT_FALSE(await(connector->prefetchCredentials()).has_value());
    EXPECT_TRUE(channelLines().contains(QStringLiteral("Failed to fetch JWT")));

    answerToken("secret-1");
    for (const QString &url : {QStringLiteral("localhost:8080"), QStringLiteral("http://"), QStringLiteral("ftp://sync.example.org")}) {
        SCOPED_TRACE(url.toStdString());
        const auto bad = makeConnector(url);
        bad->setUserId(QStringLiteral("u1"));
        try {
            // Waiting rethrows what the future holds, so the next line is reached only when
            // nothing was thrown.
            await(bad->prefetchCredentials());
            ADD_FAILURE() << "no failure";
        } catch (const replivo::InvalidArgumentError &e) {
            EXPECT_EQ(e.name(), QStringLiteral("PowerSync endpoint must be a valid URL"));
            EXPECT_EQ(e.invalidValue(), url);
        }
    }
}

// A connector signed in to "org1" over a synced database holding that organisation.
class ConnectorUploadTest : public TovrikConnectorTest {
protected:
    void SetUp() override
    {
        // Creates the connector that the user and the session organisation are set on below.
        TovrikConnectorTest::SetUp();
        openDatabase(true);
        connector->setUserId(QStringLiteral("u1"));
        connector->setSessionOrgId(QStringLiteral("org1"));
    }
    // One statement on its own is one transaction and leaves one row in ps_crud, so the tests can
    // read the row count as the number of transactions waiting.
    void queueOneTransaction()
    {
        sql(QStringLiteral("INSERT INTO items(id, name, count, organizationId) VALUES (?, 'Saw', 1, 'org1')"),
            {QStringLiteral("i%1").arg(++queued)});
    }
    // Not reset when a test empties ps_crud: the items themselves stay in the database, so a
    // reused id would meet an existing row.
    int queued = 0;
    // Answers given in advance are used up in the order of the calls; the test of failures in a
    // row queues four.
    void answerData(ServerAnswer answer) { backend.answerOnce("POST", QStringLiteral("/data"), std::move(answer)); }
};

TEST_F(ConnectorUploadTest, TheBatchIsFilteredOrderedAndNormalised)
{
    // Only rows of the backend's own tables: an empty batch, and gone when it is applied.
    sql(QStringLiteral("INSERT INTO organization(id, name) VALUES ('org2', 'Known')"));
    // The insert above also leaves org2 in the local database. That is why the label of org2
    // further down is not taken for an orphan, although the session belongs to org1.
    answerData(ServerAnswer::json(200, OrderedJson{{"success", true}, {"processed", 0}}));
    await(connector->uploadData(*database));
    ASSERT_EQ(uploads().size(), 1);
    EXPECT_EQ(uploads().first().body, QByteArray(R"({"batch":[]})"));
    EXPECT_EQ(count("ps_crud"), 0);

    // One transaction, so that a single upload takes all seven changes. They are queued in the
    // wrong order on purpose: settings before items, items before labels, and the child label
    // before its parent.
    await(database->writeTransaction([](replivo::SqliteConnection &tx) {
        tx.execute(QStringLiteral("INSERT INTO user_settings(id, userId, data) VALUES ('s1', 'u1', '{}')"));
        tx.execute(QStringLiteral("INSERT INTO items(id, name, count, organizationId, expirationDate, description) "
                                  "VALUES ('i1', 'Saw', 1, 'org1', '2026-03-10 12:00:00.000 +01:00', 'x -y')"));
        tx.execute(QStringLiteral("INSERT INTO labels(id, type, name, parentId, organizationId) VALUES ('child', 'location', 'Shelf', 'parent', 'org1')"));
        tx.execute(QStringLiteral("INSERT INTO labels(id, type, name, organizationId) VALUES ('parent', 'location', 'Room', 'org2')"));
        // Becomes a PATCH that has to stay behind the PUT of the same label when the labels are
        // reordered.
        tx.execute(QStringLiteral("UPDATE labels SET name = 'Big room' WHERE id = 'parent'"));
        // The organisation 'gone' is neither the session's nor a row of the organization table,
        // which makes this item the orphan.
        tx.execute(QStringLiteral("INSERT INTO items(id, name, count, organizationId) VALUES ('i2', 'Lost', 1, 'gone')"));
        // Its organisation is known, so it is the table that keeps this row out: it is the one
        // counted as read-only.
        tx.execute(QStringLiteral("INSERT INTO member(id, organizationId, userId) VALUES ('m1', 'org2', 'u1')"));
    }));
    answerData(ServerAnswer::json(200, OrderedJson{{"success", true}, {"processed", 5}}));
    await(connector->uploadData(*database));

    ASSERT_EQ(uploads().size(), 2);
    const std::string sent = uploads().last().body.toStdString();
    // Keys in order; the user settings after the items; the orphaned item and the organisation
    // row stay out; the blank before the zone offset goes from the listed date only.
    const std::string golden =
        R"({"batch":[)"
        R"({"op":"PUT","table":"labels","id":"parent","data":{"type":"location","iconCode":null,"iconBackgroundColor":null,"name":"Room","parentId":null,"organizationId":"org2","createdAt":null,"updatedAt":null}},)"
        R"({"op":"PATCH","table":"labels","id":"parent","data":{"name":"Big room"}},)"
        R"({"op":"PUT","table":"labels","id":"child","data":{"type":"location","iconCode":null,"iconBackgroundColor":null,"name":"Shelf","parentId":"parent","organizationId":"org1","createdAt":null,"updatedAt":null}},)"
        R"({"op":"PUT","table":"items","id":"i1","data":{"name":"Saw","count":1,"instancesType":null,"itemId":null,"description":"x -y","expirationDate":"2026-03-10 12:00:00.000+01:00",)"
        R"("locationId":null,"lastCheckinDatetime":null,"typeId":null,"lastModifiedByUserId":null,"lastPrintedAt":null,"lastPrintedCount":null,"lastPrintedByUserId":null,"organizationId":"org1","createdAt":null,"updatedAt":null}},)"
        R"({"op":"PUT","table":"user_settings","id":"s1","data":{"userId":"u1","data":"{}","createdAt":null,"updatedAt":null}}]})";
    // Comparing the whole text also pins the shape of the data: a PUT lists unset columns as null,
    // the PATCH carries only the changed name, and the settings travel as the string "{}", not as
    // a nested object.
    EXPECT_EQ(sent, golden);
    EXPECT_EQ(count("ps_crud"), 0);
    // Adds up to the seven queued changes: five sent, m1 read-only, i2 orphaned. Nothing was
    // deleted, so none is redundant.
    EXPECT_TRUE(channelLines().contains(QStringLiteral("Uploading batch of 5 operations (filtered 2: 1 read-only, 1 orphaned, 0 redundant)")));
}

TEST_F(ConnectorUploadTest, TheQueueKeepsWhatMustBeTriedAgain)
{
    struct Case {
        const char *name;
        ServerAnswer answer;
        QString failure; // "" when the upload completes
        // 1 means that the change waits for another try; 0 means that it was applied or given up.
        qint64 queuedAfter;
    };
    // A refusal inside a 200 drops the change only when retryable is false in so many words; left
    // unsaid, it counts as worth another try. The statuses 500, 403 and 204 keep the change too.
    const QList<Case> cases = {
        {"success", ServerAnswer::json(200, OrderedJson{{"success", true}, {"processed", 1}}), {}, 0},
        {"fatal", ServerAnswer::json(200, OrderedJson{{"success", false}, {"processed", 0}, {"error", "bad row"}, {"retryable", false}}), {}, 0},
        {"retryable", ServerAnswer::json(200, OrderedJson{{"success", false}, {"processed", 0}, {"error", "busy"}, {"retryable", true}}),
         QStringLiteral("Upload failed: busy"), 1},
        {"unsaid", ServerAnswer::json(200, OrderedJson{{"success", false}, {"processed", 0}, {"error", "busy"}}), QStringLiteral("Upload failed: busy"), 1},
        {"500", ServerAnswer::json(500, OrderedJson{{"code", "INTERNAL"}}), QStringLiteral("Upload failed: HTTP 500"), 1},
        {"refused", ServerAnswer::json(403, OrderedJson{{"code", "FORBIDDEN"}}), QStringLiteral("Upload failed: HTTP 403"), 1},
        {"no body", ServerAnswer::empty(204), QStringLiteral("Upload failed: HTTP 204"), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cases that fail leave their row behind; without this the next case would start with two
        // transactions.
        sql(QStringLiteral("DELETE FROM ps_crud"));
        queueOneTransaction();
        answerData(c.answer);
        EXPECT_EQ(failureOf(connector->uploadData(*database)), c.failure);
        EXPECT_EQ(count("ps_crud"), c.queuedAfter);
    }
}

TEST_F(ConnectorUploadTest, NothingGoesUpUnsignedInBlockedOrEmpty)
{
    // Nothing queued: completes without a request.
    EXPECT_EQ(failureOf(connector->uploadData(*database)), QString());
    queueOneTransaction();

    // A closed gate is no failure: the upload ends quietly and the change stays queued. Being
    // signed out, below, is reported as one.
    gateOpen = false;
    EXPECT_EQ(failureOf(connector->uploadData(*database)), QString());
    gateOpen = true;

    // The gate is open again by now, so only the missing sign-in can stop this upload.
    connector->clearCredentials();
    EXPECT_EQ(failureOf(connector->uploadData(*database)), QStringLiteral("Not authenticated"));
    EXPECT_TRUE(channelLines().contains(QStringLiteral("Cannot upload data - not authenticated")));

    EXPECT_TRUE(uploads().isEmpty());
    EXPECT_EQ(count("ps_crud"), 1);
}

// The sync worker and sign-out may both ask while an upload runs: the second shares the first
// (its outcome, not a request of its own), and neither waits on the other.
TEST_F(ConnectorUploadTest, AnUploadAskedForWhileOneRunsIsShared)
{
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failing" : "going through");
        sql(QStringLiteral("DELETE FROM ps_crud"));
        // Two transactions make a second upload visible: a shared success takes one and leaves
        // one, while an upload of its own would try to take the other as well.
        queueOneTransaction();
        queueOneTransaction();
        // The record of requests grows over both rounds of the loop, so the check compares with
        // the count before this round.
        const qsizetype before = uploads().size();
        answerData(fails ? ServerAnswer::json(500, OrderedJson{{"code", "INTERNAL"}})
                         : ServerAnswer::json(200, OrderedJson{{"success", true}, {"processed", 1}}));
        const QFuture<void> first = connector->uploadData(*database);
        const QFuture<void> second = connector->uploadData(*database);
        const QString failure = fails ? QStringLiteral("Upload failed: HTTP 500") : QString();
        // Waited for in reverse order: the second caller gets the outcome although nobody has
        // waited on the first future yet.
        EXPECT_EQ(failureOf(second), failure);
        EXPECT_EQ(failureOf(first), failure);
        EXPECT_EQ(uploads().size(), before + 1);
        EXPECT_EQ(count("ps_crud"), fails ? 2 : 1);
    }
}

// From the second failure in a row the window tells the user; the count starts again when one
// goes through.
TEST_F(ConnectorUploadTest, FailuresInARowAreCountedUntilAnUploadGoesThrough)
{
    // Declared before the subscription, as is the list the listener writes to, so both outlive it.
    QObject context;
    QStringList heard;
    const auto subscription = connector->uploadFailures().listen(&context, [&](const tovrik::UploadFailures &failures) {
        heard << QStringLiteral("%1 %2").arg(failures.inARow).arg(failures.reason);
    });
    // One transaction serves all four attempts: three failures leave it in the queue and the
    // fourth attempt takes it.
    queueOneTransaction();
    answerData(ServerAnswer::json(500, OrderedJson{{"code", "INTERNAL"}}));
    answerData(ServerAnswer::json(400, OrderedJson{{"code", "BAD_REQUEST"}}));
    answerData(ServerAnswer::json(200, OrderedJson{{"success", false}, {"processed", 0}, {"error", "busy"}}));
    answerData(ServerAnswer::json(200, OrderedJson{{"success", true}, {"processed", 1}}));
    for (int attempt = 0; attempt < 4; ++attempt)
        failureOf(connector->uploadData(*database));
    // Lets notices that are still queued in the event loop reach the listener before the list is
    // compared.
    testsupport::drainEvents();
    // The leading "0 " is the state a new listener is told at once, the last one is the reset
    // after the success. Reasons come without the "Upload failed: " of the exception text.
    EXPECT_EQ(heard, QStringList({"0 ", "1 HTTP 500", "2 HTTP 400", "3 busy", "0 "}));
    EXPECT_EQ(count("ps_crud"), 0);
}

} // namespace
