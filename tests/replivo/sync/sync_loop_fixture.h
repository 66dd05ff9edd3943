/*
 * Runs the sync implementation on a separate thread and lets the test's thread play the
 * application around it. SetUp prepares the service and the thread, startLoop() builds storage and
 * loop on that thread, and stopLoop() aborts and destroys them there, which TearDown repeats if
 * needed. The connector posts its work to mainContext, so the loop gets its answers only while the
 * test's thread handles events, as it does in waitFor(). Statuses, prefetches and upload counts
 * are written on the test's thread too, so tests read them without a lock.
 */
#pragma once

#include "fast_sync_options.h"
#include "replivo/database/database_fixture.h"
#include "replivo/sync/bucket_storage.h"
#include "replivo/sync/streaming_sync_implementation.h"
#include "support/backend/log_lines.h"
#include "support/sync_service/fake_sync_service.h"

#include "foundation/stream_controller.h"

#include <QNetworkAccessManager>
#include <QPromise>
#include <QThread>

#include <atomic>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

// The sync loop on a thread of its own over a database file, talking to a fake sync service. The
// connector's requests come to the test's thread, where the fixture answers them: credentials
// from `credentials` (a prefetch switches to `refreshed` when set) and uploads by `upload`
// (by default: the next queued transaction goes to the service's bucket "b1" and is completed).
class SyncLoopFixture : public DatabaseFixture {
protected:
    using json = nlohmann::json;

    void SetUp() override
    {
        database = open(true);
        service.acceptToken("t1", "user-1");
        // Open streams stay well within the idle limit of fastOptions().
        service.setKeepaliveInterval(std::chrono::milliseconds(500));
        // Carries the token accepted above; a test that revokes "t1" or resets `credentials` makes
        // later requests fail.
        credentials = replivo::PowerSyncCredentials(service.endpoint(), QStringLiteral("t1"), QStringLiteral("user-1"));
        upload = [this] { return uploadToService(); };
        // Must happen on the thread that owns the object now. From here on, calls posted to
        // loopContext run on the loop's thread, while mainContext stays with the test's.
        loopContext.moveToThread(&thread);
        thread.start();
    }

    void TearDown() override
    {
        // The loop has to go while the thread still handles events: onLoopThread() would block
        // forever after quit(). The wait below keeps the QThread from being destroyed while it
        // runs.
        stopLoop();
        thread.quit();
        thread.wait();
    }

    static replivo::SyncOptions fastOptions() { return testsupport::fastSyncOptions(); }

    template <typename F>
    void onLoopThread(F action)
    {
        // Blocks until the action has run, so actions may capture locals by reference. The test's
        // thread handles no events meanwhile: an action that waits for a connector answer would
        // deadlock, as would a call from the loop's own thread.
        QMetaObject::invokeMethod(&loopContext, action, Qt::BlockingQueuedConnection);
    }

    // May be called again after stopLoop(). Statuses, counters and log lines are not reset, so a
    // second run adds to those of the first.
    void startLoop(replivo::SyncOptions options = fastOptions())
    {
        onLoopThread([&] {
            storage = replivo::BucketStorage::open(database->isolateConnectionFactory(), QStringLiteral("sync-test"));
            // The last chance to change the storage's connection before the loop uses it.
            if (prepareStorage)
                prepareStorage(*storage);
            loop = std::make_unique<replivo::StreamingSyncImplementation>(
                storage, nullptr, connector(), database->group()->crudMutex(), uploadTrigger.stream(), options,
                database->schema().toJsonText(), database->group()->syncMutex(), logger);
            // Subscribed before streamingSync() begins, so the first status is not missed; the
            // callback runs on the test's thread.
            statusSubscription = loop->statusStream().listen(&mainContext, [this](const replivo::SyncStatus &s) { statuses.append(s); });
            loopDone = loop->streamingSync();
        });
    }

    void stopLoop()
    {
        // Makes a second call harmless, such as the one from TearDown after a test has stopped the
        // loop itself.
        if (!loop)
            return;
        QFuture<void> aborted;
        onLoopThread([&] { aborted = loop->abort(); });
        // Handles events instead of blocking, because the loop may still be waiting for a
        // connector answer from this thread before it can finish.
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return aborted.isFinished(); }, 10000)) << "the loop did not stop";
        statusSubscription.cancel();
        onLoopThread([&] {
            // Destroyed on the thread they were created on, the loop before the storage it was
            // given.
            loop.reset();
            storage.reset();
        });
    }

    replivo::CallbackConnector connector()
    {
        return replivo::CallbackConnector(
            [this] {
                // Answered right here and not through the test's thread. With a count of 2, two
                // requests get a cancelled future and the third is answered from `credentials`.
                if (cancelledCredentialRequests > 0) {
                    --cancelledCredentialRequests;
                    QPromise<std::optional<replivo::PowerSyncCredentials>> given;
                    given.start();
                    given.future().cancel();
                    given.finish();
                    return given.future();
                }
                return onMain<std::optional<replivo::PowerSyncCredentials>>([this] {
                    // Requests answered with a cancelled future do not reach this count.
                    ++cachedCredentialRequests;
                    return credentials;
                });
            },
            [this](bool invalidate) {
                // Shared because QPromise cannot be copied, while the answer below must be
                // copyable to be stored as a std::function.
                auto promise = std::make_shared<QPromise<std::optional<replivo::PowerSyncCredentials>>>();
                promise->start();
                QMetaObject::invokeMethod(&mainContext, [this, promise, invalidate] {
                    // Recorded before the answer is given, so a test can wait for a prefetch that
                    // is still held.
                    prefetches.push_back(invalidate);
                    auto answer = [this, promise] {
                        // Read when the answer is given, not when it was asked for: a test can
                        // still set `refreshed` while the prefetch is held.
                        if (refreshed)
                            credentials = *refreshed;
                        promise->addResult(credentials);
                        promise->finish();
                    };
                    if (holdPrefetches)
                        heldPrefetches.push_back(answer);
                    else
                        answer();
                });
                return promise->future();
            },
            [this] {
                auto promise = std::make_shared<QPromise<void>>();
                promise->start();
                QMetaObject::invokeMethod(&mainContext, [this, promise] {
                    // Counts attempts, so failed uploads are included.
                    ++uploads;
                    // Taking the future itself makes the continuation run after a failure too.
                    // waitForFinished() then rethrows the upload's exception, which is handed on
                    // to the loop.
                    upload().then(&mainContext, [promise](QFuture<void> done) {
                        try {
                            done.waitForFinished();
                        } catch (...) {
                            promise->setException(std::current_exception());
                        }
                        // Needed after an exception as well, since the future would otherwise
                        // never finish and the loop would keep waiting.
                        promise->finish();
                    });
                });
                return promise->future();
            });
    }

    // Answers `compute()` from the test's thread.
    template <typename T>
    QFuture<T> onMain(std::function<T()> compute)
    {
        auto promise = std::make_shared<QPromise<T>>();
        promise->start();
        QMetaObject::invokeMethod(&mainContext, [promise, compute] {
            // An exception from `compute` travels to the loop through the future instead of
            // escaping into the event loop.
            try {
                promise->addResult(compute());
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
        return promise->future();
    }

    QFuture<void> uploadToService()
    {
        // The continuation returns a future of its own, so unwrap() flattens the two: the result
        // finishes once complete() has, or at once when nothing is queued.
        return database->getNextCrudTransaction()
            .then(&mainContext,
                  [this](std::optional<replivo::CrudTransaction> transaction) -> QFuture<void> {
                      if (!transaction)
                          return QtFuture::makeReadyFuture();
                      json batch = json::array();
                      for (const replivo::CrudEntry &entry : transaction->crud()) {
                          json item{{"op", replivo::updateTypeText(entry.op).toStdString()},
                                    {"table", entry.table.toStdString()},
                                    {"id", entry.id.toStdString()}};
                          // An entry without data gets no "data" key at all. Dumping and parsing
                          // converts between the two JSON types.
                          if (entry.data)
                              item["data"] = json::parse(entry.data->dump());
                          batch.push_back(item);
                      }
                      // One batch per transaction, applied before complete(), so the transaction
                      // stays queued until the service has its changes.
                      service.store().applyBatch("b1", {{"batch", batch}});
                      return transaction->complete();
                  })
            .unwrap();
    }

    // The synced items as id -> name, read through the main side's database.
    std::map<QString, QString> items()
    {
        std::map<QString, QString> rows;
        for (const replivo::Row &row : testsupport::await(database->getAll(QStringLiteral("SELECT id, name FROM items"))))
            rows[row.at(0).toString()] = row.at(1).toString();
        return rows;
    }

    bool waitFor(const std::function<bool()> &condition, int timeoutMs = 10000)
    {
        // False on timeout. Other work of the test's thread, such as connector answers and
        // statuses, goes on during the wait.
        return testsupport::processEventsUntil(condition, timeoutMs);
    }

    // The write checkpoint requests the service received.
    std::vector<testsupport::FakeSyncService::Request> checkpointRequests() const
    {
        std::vector<testsupport::FakeSyncService::Request> found;
        for (const auto &request : service.requests()) {
            // Searching at position 0 only makes this a prefix test, so the query string after the
            // path does not matter.
            if (request.target.rfind("/write-checkpoint2.json", 0) == 0)
                found.push_back(request);
        }
        return found;
    }

    QVariant scalar(const QString &sql)
    {
        // The first column of the row; columns after it are ignored.
        return testsupport::await(database->get(sql)).at(0);
    }

    // The logged lines that start with `prefix`.
    QStringList logLines(const QString &prefix = {}) const { return testsupport::messagesStartingWith(logger, prefix); }

    std::unique_ptr<replivo::PowerSyncDatabaseImpl> database;
    testsupport::FakeSyncService service;
    std::optional<replivo::PowerSyncCredentials> credentials;
    std::optional<replivo::PowerSyncCredentials> refreshed;
    // Called on the test's thread once per upload request; the future it returns decides whether
    // the loop sees a success or a failure.
    std::function<QFuture<void>()> upload;
    // Runs on the loop's thread, unlike `upload`. When empty, it is skipped.
    std::function<void(replivo::BucketStorage &)> prepareStorage;
    int cachedCredentialRequests = 0;
    // So many requests for the cached credentials are answered with a cancelled future (as when
    // the main side drops its backend client while a request runs). Asked on the loop's thread.
    std::atomic<int> cancelledCredentialRequests = 0;
    // One entry per prefetch in the order asked, holding its `invalidate` flag.
    std::vector<bool> prefetches;
    // While set, prefetches wait in `heldPrefetches` until the test answers them.
    bool holdPrefetches = false;
    std::vector<std::function<void()>> heldPrefetches;
    int uploads = 0;

    // Adding a value asks the loop for an upload pass. Writing to the database through the fixture
    // does not add one.
    foundation::StreamController<QString> uploadTrigger;
    // Grows with each status received and is empty before the first, so check isEmpty() before
    // calling last().
    QList<replivo::SyncStatus> statuses;
    foundation::Subscription statusSubscription;
    QFuture<void> loopDone;

    QObject mainContext;
    QObject loopContext;
    QThread thread;
    std::shared_ptr<replivo::BucketStorage> storage;
    std::unique_ptr<replivo::StreamingSyncImplementation> loop;
};
