/*
 * Drives a whole database object on real files: opening, SQL functions, change notifications,
 * schema swaps, transactions, closing and damage. Work runs on the database's own threads and the
 * answers come back as futures, so the tests process events until a future is finished. Several
 * tests add a second connection on another thread, which shares the write gate and the damage
 * watch through the factory taken from the database. Semaphores and the gate's state, rather than
 * sleeps, fix the order where a test depends on two threads meeting.
 */
#include "database_fixture.h"

#include "replivo/database/assertion_error.h"
#include "replivo/database/chain_gate.h"
#include "replivo/sync/bucket_storage.h"
#include "replivo/sync/connection_manager.h"

#include "foundation/stream.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSemaphore>
#include <QThread>

using namespace replivo;
using testsupport::await;

namespace {

// Sorted by name, so the result can be compared with a fixed list after a schema change.
QStringList viewNames(PowerSyncDatabase &database)
{
    QStringList names;
    for (const Row &row : await(database.getAll(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name"))))
        names.append(row.at(0).toString());
    return names;
}

// Collects what a stream delivers to the test's thread.
template <typename T>
struct Collector {
    explicit Collector(const foundation::Stream<T> &stream)
    {
        // The callback holds this, so a Collector must stay where it was built.
        subscription = stream.listen(&context, [this](const T &value) { values.append(value); });
    }
    // Cancels before the list and the context go away, so no later value is written into a
    // destroyed object.
    ~Collector() { subscription.cancel(); }
    QObject context;
    QList<T> values;
    foundation::Subscription subscription;
};

// One write transaction of a connection of the file's own, on a thread of its own, as the sync
// worker writes; finish() answers "wrote" or the failure.
class WorkerWrite {
public:
    // The factory and the id are copied into the thread's function, because the caller's arguments
    // may be temporaries that are gone before the thread runs.
    WorkerWrite(const IsolateConnectionFactory &factory, const QString &id)
        : m_thread(QThread::create([this, factory, id] {
              try {
                  const auto storage = BucketStorage::open(factory, QStringLiteral("sync-worker"));
                  storage->writeTransaction(
                      [&id](SqliteConnection &c) { c.execute(QStringLiteral("INSERT INTO items(id, name) VALUES (?, 'worker')"), {id}); });
                  // Reached after writeTransaction has returned, so "wrote" means the transaction
                  // went through.
                  m_outcome = "wrote";
              } catch (const std::exception &error) {
                  m_outcome = error.what();
              }
          }))
    {
        m_thread->start();
    }
    // The wait comes first: m_outcome is written by the other thread without a lock and may be
    // read only once that thread has ended.
    std::string finish()
    {
        m_thread->wait();
        return m_outcome;
    }

private:
    std::string m_outcome;
    // Declared after m_outcome, so the text exists before the thread is created and outlives the
    // thread object.
    std::unique_ptr<QThread> m_thread;
};

} // namespace

TEST_F(DatabaseFixture, OpensWithTheConnectionSettingsAndNamedWorkers)
{
    auto database = open();
    const Row settings = await(database->get(QStringLiteral(
        "SELECT (SELECT * FROM pragma_journal_mode()), (SELECT * FROM pragma_busy_timeout()),"
        " (SELECT * FROM pragma_synchronous()), (SELECT * FROM pragma_recursive_triggers())")));
    // Write-ahead log, 30 seconds of waiting for a busy file, synchronous NORMAL, and recursive
    // triggers switched on.
    EXPECT_EQ(settings.values(), (QVariantList{QStringLiteral("wal"), 30000LL, 1LL, 1LL}));
    EXPECT_EQ(await(database->write([](SqliteConnection &c) { return c.execute(QStringLiteral("PRAGMA journal_size_limit")).first().at(0); })),
              QVariant(6291456LL));
    // A large import's indexes fit the writer's page cache; readers keep SQLite's default.
    EXPECT_EQ(await(database->write([](SqliteConnection &c) { return c.execute(QStringLiteral("PRAGMA cache_size")).first().at(0); })),
              QVariant(-32768LL));
    EXPECT_EQ(await(database->get(QStringLiteral("SELECT * FROM pragma_cache_size()"))).values().first(), QVariant(-2000LL));

    // The function names the connection it runs on, which shows that get() uses a reader and
    // execute() the writer.
    EXPECT_EQ(await(database->get(QStringLiteral("SELECT powersync_connection_name() AS n")))[QStringLiteral("n")], QStringLiteral("sqlite-1"));
    EXPECT_EQ(await(database->execute(QStringLiteral("SELECT powersync_connection_name(), powersync_sleep(2)"))).first().values(),
              (QVariantList{QStringLiteral("sqlite-writer"), 2LL}));
    EXPECT_FALSE(database->closed());

    // Only the diff may be used inside triggers and views.
    await(database->execute(QStringLiteral("CREATE VIEW v AS SELECT powersync_connection_name() AS n")));
    // SQLite refuses a function registered for direct use when it is reached through a view.
    EXPECT_EQ(failureOf(database->getAll(QStringLiteral("SELECT * FROM v"))), "unsafe use of powersync_connection_name()");
}

TEST_F(DatabaseFixture, PowersyncDiffFollowsTheExamples)
{
    auto database = open();
    // In the first pair a is unchanged and left out, b takes its new value, c is gone and becomes
    // null, and d is left out because a new null equals a missing key. The last pair shows that an
    // array is reported even when both sides are the same.
    const std::vector<std::pair<QString, QString>> cases = {
        {R"({"a":1,"b":2,"c":3})", R"({"a":1,"b":5,"d":null})"},
        {R"({"a":1})", "{}"},
        {"{}", R"({"a":null})"},
        {R"({"a":[1]})", R"({"a":[1]})"},
    };
    const QStringList expected = {R"({"b":5,"c":null})", R"({"a":null})", "{}", R"({"a":[1]})"};
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(await(database->get(QStringLiteral("SELECT powersync_diff(?, ?)"), {cases[i].first, cases[i].second})).at(0).toString(),
                  expected[int(i)]);
    }
    EXPECT_EQ(failureOf(database->get(QStringLiteral("SELECT powersync_diff('[1]', '{}')"))),
              "powersync_diff: the old value is not a JSON object");
}

TEST_F(DatabaseFixture, CommittedWritesNotifyTheFriendlyTableNames)
{
    auto database = open();
    // Listens before the first write, so the count below covers all of them.
    Collector<PowerSyncUpdateNotification> updates(database->updates());

    await(database->execute(QStringLiteral("INSERT INTO items(id, name) VALUES ('a', 'Hammer')")));
    await(database->execute(QStringLiteral("INSERT INTO inactive_local_items(id, name) VALUES ('b', 'Saw')")));
    // Rolled back: nothing to tell.
    failureOf(database->writeTransaction([](SqliteConnection &c) {
        c.execute(QStringLiteral("INSERT INTO items(id, name) VALUES ('c', 'Drill')"));
        throw std::runtime_error("abandon");
    }));
    // Only the extension's own tables: not delivered.
    await(database->execute(QStringLiteral("UPDATE ps_buckets SET target_op = 1")));
    // A replacing insert into a raw table, whose delete half the update hook would miss.
    await(database->execute(QStringLiteral("INSERT OR REPLACE INTO ps_data__items(id, data) VALUES ('a', '{}')")));
    // Delivers what is still queued, so an unwanted fourth notification would be counted too.
    testsupport::drainEvents();

    ASSERT_EQ(updates.values.size(), 3);
    // The insert also fills ps_crud through the view's trigger, but internal tables are left out
    // of the set.
    EXPECT_EQ(updates.values[0].tables, QSet<QString>{QStringLiteral("items")});
    EXPECT_EQ(updates.values[1].tables, QSet<QString>{QStringLiteral("local_items")});
    EXPECT_EQ(updates.values[2].tables, QSet<QString>{QStringLiteral("items")});
    // One row: c was rolled back, and the replacing insert took the place of a instead of adding a
    // row.
    EXPECT_EQ(await(database->getAll(QStringLiteral("SELECT id FROM items"))).size(), 1);
}

TEST(PowerSyncUpdateNotification, MapsRawNamesToFriendlyOnes)
{
    using N = PowerSyncUpdateNotification;
    // The prefixes ps_data__ and ps_data_local__ are cut off, other ps_ tables are dropped, and a
    // name without a prefix, such as fts_items, stays as it is. If nothing is left there is no
    // notification at all.
    EXPECT_EQ(N::fromRawTables({"ps_data__items", "ps_crud"}), (N{{"items"}}));
    EXPECT_EQ(N::fromRawTables({"ps_crud", "ps_buckets"}), std::nullopt);
    EXPECT_EQ(N::fromRawTables({"ps_data_local__local_labels", "ps_data_local__label_hierarchy", "fts_items"}),
              (N{{"local_labels", "label_hierarchy", "fts_items"}}));
}

TEST_F(DatabaseFixture, UpdateSchemaSwapsViewsAndKeepsRows)
{
    // In the unsynced schema the name items is a view of the local table, so this row is stored
    // there.
    auto database = open(false);
    await(database->execute(QStringLiteral("INSERT INTO items(id, name) VALUES ('l', 'Local')")));
    await(database->updateSchema(itemsSchema(true)));
    await(database->refreshSchema());
    EXPECT_EQ(database->schema(), itemsSchema(true));
    EXPECT_EQ(viewNames(*database), (QStringList{"inactive_local_items", "items"}));
    // No row was moved: the local table is now seen under its inactive name, and items shows the
    // synced table.
    EXPECT_EQ(await(database->get(QStringLiteral("SELECT name FROM inactive_local_items"))).at(0), QStringLiteral("Local"));

    // An invalid schema is refused before anything changes.
    Schema invalid({Table(QStringLiteral("t"), {Column::text("id")})});
    EXPECT_EQ(failureOf(database->updateSchema(invalid)), "t: id column is automatically added, custom id columns are not supported");
    // The refused schema must not have replaced the current one either.
    EXPECT_EQ(database->schema(), itemsSchema(true));
}

TEST_F(DatabaseFixture, UpdateSchemaIsRefusedWhileASyncConnectionIsActive)
{
    auto database = open(true);
    // Stands in for a running sync; the test decides when it counts as ended.
    auto controller = std::make_shared<AbortController>();
    database->connectionManager().setActiveAbortController(controller);

    EXPECT_EQ(failureOf(database->updateSchema(itemsSchema(false))), "Cannot update schema while connected");
    EXPECT_EQ(database->schema(), itemsSchema(true));
    EXPECT_EQ(viewNames(*database), (QStringList{"inactive_local_items", "items"}));

    // Disconnecting waits until the connection has ended; then the schema may change.
    QFuture<void> disconnected = database->disconnect();
    // The abort is requested at once, before disconnect() has finished.
    EXPECT_TRUE(controller->aborted());
    // Gives a disconnect that does not wait for the sync a chance to finish, which the next check
    // would catch.
    testsupport::drainEvents();
    EXPECT_FALSE(disconnected.isFinished());
    // Reports the end of the sync, which is what disconnect() was waiting for.
    controller->completeAbort();
    await(disconnected);
    await(database->updateSchema(itemsSchema(false)));
    EXPECT_EQ(viewNames(*database), (QStringList{"inactive_synced_items", "items"}));
}

TEST_F(DatabaseFixture, TwoObjectsOnOnePathBothWorkAndTheSecondWarns)
{
    auto first = open();
    auto second = open();
    await(first->execute(QStringLiteral("INSERT INTO items(id, name) VALUES ('a', 'one')")));
    await(second->execute(QStringLiteral("INSERT INTO items(id, name) VALUES ('b', 'two')")));
    // Read through the first object, so it also sees what the second one committed.
    EXPECT_EQ(await(first->getAll(QStringLiteral("SELECT id FROM items"))).size(), 2);

    int warnings = 0;
    // Both objects log to the fixture's logger. One warning is expected for two openings: the
    // first had nothing to warn about.
    for (const auto &record : logger->history()) {
        if (record.level == foundation::LogLevel::warning &&
            record.message.startsWith(QStringLiteral("Multiple instances for the same database have been detected.")))
            ++warnings;
    }
    EXPECT_EQ(warnings, 1);
}

TEST_F(DatabaseFixture, AFailedInitialisationFailsEveryLaterOperation)
{
    // Built directly, since open() waits for the initialisation and would throw here. SQLite
    // creates a missing file but not missing directories.
    auto database = std::make_unique<PowerSyncDatabaseImpl>(directory.filePath(QStringLiteral("missing/dir/test.db")), itemsSchema(true), logger);
    const std::string failure = failureOf(database->isInitialized());
    EXPECT_NE(failure.find("unable to open database file"), std::string::npos) << failure;
    // Later calls report the original cause, not a follow-up error of their own.
    EXPECT_EQ(failureOf(database->getAll(QStringLiteral("SELECT 1"))), failure);
    EXPECT_EQ(failureOf(database->execute(QStringLiteral("SELECT 1"))), failure);
}

TEST_F(DatabaseFixture, WriteTransactionsCommitOrRollBackAsAWhole)
{
    auto database = open();
    EXPECT_EQ(failureOf(database->writeTransaction([](SqliteConnection &c) {
                  // Succeeds by itself, and is undone when the second insert with the same id
                  // fails.
                  c.execute(QStringLiteral("INSERT INTO items(id, name) VALUES ('a', 'kept?')"));
                  c.execute(QStringLiteral("INSERT INTO items(id, name) VALUES ('a', 'duplicate')"));
              })),
              "UNIQUE constraint failed: ps_data__items.id");
    // The queue entry made by the trigger belongs to the same transaction and has to vanish with
    // the row.
    EXPECT_EQ(await(database->getAll(QStringLiteral("SELECT * FROM ps_crud"))).size(), 0);
    EXPECT_EQ(await(database->writeTransaction([](SqliteConnection &c) {
                  c.execute(QStringLiteral("INSERT INTO items(id, name) VALUES ('a', 'x')"));
                  // Counts inside the transaction, so the writer sees its own uncommitted row; the
                  // callback's result becomes the future's value.
                  return c.execute(QStringLiteral("SELECT count(*) FROM items")).first().at(0).toInt();
              })),
              1);
    // get() insists on a row and fails without one, while getOptional() answers with an empty
    // optional.
    EXPECT_EQ(failureOf(database->get(QStringLiteral("SELECT * FROM items WHERE id = 'none'"))), "No element");
    EXPECT_FALSE(await(database->getOptional(QStringLiteral("SELECT * FROM items WHERE id = 'none'"))).has_value());
}

TEST_F(DatabaseFixture, AWorkerConnectionWritesUnderTheWriteMutexAndNotifiesTheMainSide)
{
    auto database = open();
    Collector<UpdateNotification> queue(database->onChange({QStringLiteral("ps_crud")}));
    // The stream starts with an empty notification, so listeners can load their first state
    // without waiting for a change.
    testsupport::processEventsUntil([&] { return queue.values.size() == 1; });
    ASSERT_EQ(queue.values.size(), 1);
    EXPECT_TRUE(queue.values[0].tables.isEmpty()) << "one empty notification at once";

    const IsolateConnectionFactory factory = database->isolateConnectionFactory();
    std::string workerError;
    QThread *worker = QThread::create([&] {
        try {
            auto connection = factory.openFactory->open(SqliteOpenOptions{false, false, QStringLiteral("sync")});
            // This connection is not the pool's writer, so it has to take the gate itself to keep
            // the two from writing at the same time. It is held until the notification has been
            // handed over.
            std::lock_guard lock(*factory.writeGate);
            connection->executeScript(QStringLiteral("BEGIN IMMEDIATE; INSERT INTO items(id, name) VALUES ('w1', 'a');"
                                                     "INSERT INTO items(id, name) VALUES ('w2', 'b'); COMMIT;"));
            // The names were collected by this connection; without passing them on, the main side
            // would not learn of the write.
            factory.notifyUpdates(connection->takeCommittedTables());
        } catch (const std::exception &error) {
            workerError = error.what();
        }
    });
    worker->start();
    // Joins the thread before workerError and the captured references are used again.
    worker->wait();
    delete worker;
    EXPECT_EQ(workerError, "");

    testsupport::processEventsUntil([&] { return queue.values.size() == 2; });
    ASSERT_EQ(queue.values.size(), 2);
    // The items table changed too, but the set is narrowed to the tables asked for.
    EXPECT_EQ(queue.values[1].tables, QSet<QString>{QStringLiteral("ps_crud")});
    // Both inserts ran in one BEGIN and COMMIT, so their queue entries share a transaction id.
    EXPECT_EQ(await(database->getAll(QStringLiteral("SELECT DISTINCT tx_id FROM ps_crud"))).size(), 1);

    // A write that leaves the queue alone is not passed on.
    await(database->execute(QStringLiteral("INSERT INTO inactive_local_items(id) VALUES ('l')")));
    // The condition is never true, so this processes events for the full 50 ms, time enough for a
    // wrong notification to show up.
    testsupport::processEventsUntil([] { return false; }, 50);
    EXPECT_EQ(queue.values.size(), 2);
}

// Closing at the end of the program while a long write runs: the write commits, the close returns
// after it, and a further connection of the file (the sync worker's, waiting for the write gate
// behind it or coming later) is refused with a clear error instead of writing to the closed file.
TEST_F(DatabaseFixture, AWriteRunningAtTheCloseCommitsAndNothingWritesAfterIt)
{
    auto database = open();
    const IsolateConnectionFactory factory = database->isolateConnectionFactory();
    QSemaphore writing;
    // The semaphore reports that the first insert is done. The callback then spins until the gate
    // is closed, so a close that waited for the write before closing the gate would never return.
    QFuture<void> longWrite = database->writeTransaction([&writing, gate = factory.writeGate](SqliteConnection &c) {
        c.execute(QStringLiteral("INSERT INTO items(id, name) VALUES ('first', 'long write')"));
        writing.release();
        // Runs on until the close has begun: the close must wait for the rest.
        while (!gate->isClosed())
            QThread::yieldCurrentThread();
        c.execute(QStringLiteral("INSERT INTO items(id, name) VALUES ('last', 'long write')"));
    });
    // Without this the close could begin before the long write had started, and the write would be
    // refused.
    writing.acquire();

    // Waits for the gate behind the long write (or finds it closed already).
    WorkerWrite waiting(factory, QStringLiteral("waiting"));
    database->closeAtExit();
    // Checked without processing events: closeAtExit() itself must have waited for the write.
    EXPECT_TRUE(longWrite.isFinished());
    EXPECT_EQ(failureOf(longWrite), "<no error>");
    EXPECT_EQ(waiting.finish(), "The database is closed");
    EXPECT_EQ(WorkerWrite(factory, QStringLiteral("later")).finish(), "The database is closed");
    EXPECT_EQ(failureOf(database->execute(QStringLiteral("INSERT INTO items(id, name) VALUES ('pool', 'after')"))), "The database is closed");
    // Lets go of the old object first, so the file is opened afresh and shows what really reached
    // it.
    database.reset();

    auto reopened = open();
    QStringList ids;
    for (const Row &row : await(reopened->getAll(QStringLiteral("SELECT id FROM items ORDER BY id"))))
        ids.append(row["id"].toString());
    // Both halves of the long write are there, and none of the ids waiting, later or pool.
    EXPECT_EQ(ids, (QStringList{"first", "last"}));
}

TEST_F(DatabaseFixture, DisconnectAndClearEmptiesTheDataAndForgetsTheSyncHistory)
{
    auto database = open();
    await(database->execute(QStringLiteral("INSERT INTO items(id, name) VALUES ('a', 'synced')")));
    await(database->execute(QStringLiteral("INSERT INTO inactive_local_items(id, name) VALUES ('b', 'local')")));
    SyncStatus synced;
    synced.lastSyncedAt = foundation::DateTime::fromMillisecondsSinceEpoch(60000);
    // A status with a sync time makes hasSynced true, so the change after clearing can be seen.
    database->setStatus(synced);
    ASSERT_EQ(database->currentStatus().hasSynced, true);

    await(database->disconnectAndClear());
    // Counts cannot be negative, so a sum of 0 means that all three are empty.
    EXPECT_EQ(await(database->get(QStringLiteral("SELECT (SELECT count(*) FROM items) + (SELECT count(*) FROM inactive_local_items) + "
                                                 "(SELECT count(*) FROM ps_crud)"))).at(0), 0LL);
    EXPECT_EQ(database->currentStatus().hasSynced, false);
    // The time itself stays in the status; hasSynced is what tells that the data is gone.
    EXPECT_EQ(database->currentStatus().lastSyncedAt, synced.lastSyncedAt);
    EXPECT_FALSE(database->connected());
    // A client id is present after the clearing: 36 characters, the length of a UUID with hyphens.
    EXPECT_EQ(await(database->get(QStringLiteral("SELECT powersync_client_id() AS id")))[QStringLiteral("id")].toString().size(), 36);
}

// A continuation of a query runs on the database's writer thread; when it holds the last owner,
// the database closes on a thread of its own instead of its writer waiting for itself.
TEST_F(DatabaseFixture, TheLastOwnerLettingGoOnTheWriterThreadClosesTheDatabase)
{
    auto database = replivo::PowerSyncDatabaseImpl::open(path(), itemsSchema(true), logger);
    testsupport::await(database->isInitialized());
    QSemaphore gate;
    QPointer<QThread> writer;
    QString writerName;
    // Holds the writer until the continuation is attached and the test has dropped its own
    // reference.
    QFuture<void> job = database->write([&gate](replivo::SqliteConnection &) { gate.acquire(); });
    // Launch::Sync runs this on the thread that completes the job. The lambda's copy of database
    // becomes the last owner after the reset below.
    QFuture<void> done = job.then(QtFuture::Launch::Sync, [database, &writer, &writerName] {
        writer = QThread::currentThread();
        // Copied now, because the thread object may already be deleted when the name is checked.
        writerName = writer->objectName();
    });
    database.reset();
    gate.release();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return done.isFinished(); }));
    ASSERT_EQ(writerName, QStringLiteral("sqlite-writer"));
    // The closing ends with the workers gone.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return writer.isNull(); }));
}

// An answer settles only once the thread that asked has chained onto its future: back in its event
// loop, or, on a connection worker, done with the job it was running. A thread that waits without
// its loop gets the answer after the gate's patience.
TEST_F(DatabaseFixture, AnAnswerSettlesOnceItsAskerHasChainedOntoIt)
{
    auto database = open();
    // Sleeps 5 ms so a simple query has time to finish; a future still open after that is being
    // held by the gate. Once the patience is used up nothing can be concluded, so it answers true
    // rather than failing on a slow machine.
    const auto stillHeld = [](QElapsedTimer &since, const QFuture<replivo::ResultSet> &answer) {
        // Only while the patience cannot have run out can the answer be known to be held.
        QThread::msleep(5);
        return since.elapsed() >= replivo::ChainGate::patience.count() || !answer.isFinished();
    };

    QElapsedTimer asked;
    // Started before the question is asked, so the measured time is never shorter than the time
    // the gate has been holding.
    asked.start();
    QFuture<replivo::ResultSet> read = database->getAll(QStringLiteral("SELECT 1 AS one"));
    EXPECT_TRUE(stillHeld(asked, read));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return read.isFinished(); }));
    EXPECT_EQ(read.result().first()["one"].toInt(), 1);

    bool heldOnTheWorker = false;
    QFuture<replivo::ResultSet> chained = database->getAll(QStringLiteral("SELECT 1"))
                                              .then(QtFuture::Launch::Sync, [&](const replivo::ResultSet &) {
                                                  QElapsedTimer since;
                                                  since.start();
                                                  // Asked from within a worker's job, so the answer is
                                                  // held until that job returns, after the caller has
                                                  // unwrapped the inner future.
                                                  QFuture<replivo::ResultSet> inner = database->getAll(QStringLiteral("SELECT 2 AS two"));
                                                  heldOnTheWorker = stillHeld(since, inner);
                                                  return inner;
                                              })
                                              .unwrap();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return chained.isFinished(); }));
    // Read after the chain has finished, when the worker no longer writes the flag.
    EXPECT_TRUE(heldOnTheWorker);
    EXPECT_EQ(chained.result().first()["two"].toInt(), 2);

    // A thread that says it has chained all it will gets its answer without the patience.
    EXPECT_EQ(replivo::awaitAnswer(database->getAll(QStringLiteral("SELECT 3 AS three"))).first()["three"].toInt(), 3);
}

// A page of a table overwritten on disk: the first read that meets it marks the file damaged and
// the listeners hear of it; from then on no write reaches the file, from the pool's writer or from
// another connection of the file, while reads of the parts still whole go on.
TEST_F(DatabaseFixture, DamageFoundByAReadStopsEveryLaterWrite)
{
    int rootPage = 0;
    {
        auto database = open();
        // A table with pages of its own, outside the part that is overwritten, to show that
        // undamaged data stays readable.
        await(database->execute(QStringLiteral("CREATE TABLE notes(text TEXT)")));
        await(database->writeTransaction([](SqliteConnection &c) {
            // 400 names of 200 characters take far more than one 4096-byte page, so a full scan
            // starts at the root page and has to follow it to others.
            for (int i = 0; i < 400; ++i)
                c.execute(QStringLiteral("INSERT INTO items(id, name) VALUES (?, ?)"), {QString::number(i), QString(200, u'x')});
        }));
        // The block ends here and closes the database, which moves the write-ahead log into the
        // main file. Otherwise the log could still hold a good copy of the page.
        rootPage = await(database->get(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'ps_data__items'"))).at(0).toInt();
    }
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Page numbers start at 1: root page 5, for example, begins at byte 4 * 4096 = 16384.
    ASSERT_TRUE(file.seek(qint64(rootPage - 1) * 4096));
    file.write(QByteArray(4096, '\xab'));
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Kept to compare the whole file byte by byte at the end.
    const QByteArray damaged = file.readAll();
    file.close();

    {
        auto database = open();
        const std::shared_ptr<DamageWatch> watch = database->damageWatch();
        ASSERT_TRUE(watch);
        QStringList heard;
        watch->listen([&heard](const QString &cause) { heard.append(cause); });
        // Opening alone does not meet the overwritten page, so no damage is known yet.
        EXPECT_FALSE(watch->isDamaged());

        EXPECT_EQ(failureOf(database->getAll(QStringLiteral("SELECT * FROM items"))), "database disk image is malformed");
        EXPECT_TRUE(watch->isDamaged());
        EXPECT_EQ(heard, QStringList{"database disk image is malformed"});

        const std::string refused = failureOf(database->execute(QStringLiteral("INSERT INTO notes VALUES ('after')")));
        // The refusal names the original cause, so a later failure still leads back to the first
        // finding.
        EXPECT_EQ(refused, "The database file is damaged; nothing more is written into it: database disk image is malformed");
        // A separate connection of the same file is stopped as well; which error it gets is left
        // open.
        EXPECT_NE(WorkerWrite(database->isolateConnectionFactory(), QStringLiteral("w")).finish(), "wrote");
        EXPECT_EQ(await(database->getAll(QStringLiteral("SELECT * FROM notes"))).size(), 0);
        // The refused writes are not announced as new damage: listeners hear of it once.
        EXPECT_EQ(heard.size(), 1);
    }
    // Compared after the block has closed the database, so a write made during the closing would
    // be found too.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == damaged) << "the damaged file was written to";
    // In this journal mode writes go to the log first, so an unchanged main file alone would not
    // prove that nothing was written. A missing log has size 0 and passes.
    EXPECT_FALSE(QFileInfo(path() + "-wal").size() > 0);
}
