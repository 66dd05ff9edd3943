/*
 * Runs a sync worker thread for a database and serves it on the thread that asked for the
 * connection. A shared MainSide object starts the worker with the sending ends of its ports, waits
 * for the "init" message and then turns worker messages into connector calls, status changes and
 * log lines. The worker's exit, asked for or not, leads into a single shutdown routine, which
 * releases everything and fires the abort controller's completion last. A registry of weak
 * references lets a closing database find its workers and end them.
 */
#include "replivo/sync/connect_internal.h"

#include "replivo/database/power_sync_database.h"
#include "replivo/sync/async.h"
#include "replivo/sync/sync_worker.h"
#include "replivo/sync/sync_worker_messages.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QObject>
#include <QThread>

#include <map>
#include <vector>

namespace replivo {

namespace {

// How long the end of a database waits for its sync worker: a worker ends in milliseconds once
// told to close.
constexpr std::chrono::milliseconds kTerminateBound{2000};

// The whole optional goes into the variant, so "no credentials" reaches the worker as an empty
// value of the same type and not as an invalid variant.
QVariant credentialsReply(const PowerSyncBackendConnector::Credentials &credentials)
{
    return QVariant::fromValue(credentials);
}

// The main side of one worker, from its start until it has ended. Lives on the thread that
// called connectInternal.
class MainSide : public std::enable_shared_from_this<MainSide> {
public:
    MainSide(PowerSyncDatabase &database, std::shared_ptr<AbortController> abort, foundation::Stream<QList<StreamSubscription>> subscriptions,
             PowerSyncBackendConnectorPtr connector, SyncOptions options)
        : m_database(database), m_abort(std::move(abort)), m_subscriptions(std::move(subscriptions)),
          m_connector(std::move(connector)), m_options(options)
    {
        m_exitReceived.start();
        m_initArrived.start();
    }

    // Completes when the worker has announced itself, not when it ends. This coroutine's frame
    // holds `self` until then, and the frame of runShutdown() does so afterwards, which keeps the
    // object alive while the worker runs.
    static Async<void> run(std::shared_ptr<MainSide> self)
    {
        // The ports are members of this object, so listeners that held it strongly would form a
        // cycle; they lock the weak reference for the length of one call instead.
        const std::weak_ptr<MainSide> weak = self;
        self->m_messages.listen([weak](const QVariant &message) {
            if (auto live = weak.lock())
                live->handle(message);
        });
        self->m_errors.listen([weak](const QVariant &message) {
            if (auto live = weak.lock())
                live->reportError(message);
        });
        // No worker is started on this path, so m_workerStarted stays false and the shutdown does
        // not wait for an exit that would never be reported.
        if (self->m_abort->aborted()) {
            co_await self->waitForShutdown();
            co_return;
        }
        self->m_exit.listen([weak](const QVariant &) {
            if (auto live = weak.lock())
                live->exited();
        });

        PowerSyncDatabaseIsolateArgs args{self->m_messages.sendPort(),
                                          self->m_database.isolateConnectionFactory(),
                                          self->m_options,
                                          self->m_database.group()->crudMutex(),
                                          self->m_database.group()->syncMutex(),
                                          self->m_database.schema().toJsonText()};
        // Set before the thread starts, because from here on runShutdown() has to wait for the
        // reported exit before it releases the thread.
        self->m_workerStarted = true;
        self->m_thread = std::make_unique<SyncWorkerThread>(self->m_database.path(), std::move(args), self->m_errors.sendPort(),
                                                            self->m_exit.sendPort());
        self->m_thread->start();
        registerLive(self);

        // The failure is carried out of the handler because C++ forbids co_await inside a catch
        // block, and the shutdown has to be awaited before the caller learns of it.
        std::exception_ptr startFailure;
        try {
            // Finished by announced(), or failed by exited() when the worker ends first, so a
            // worker that dies while starting does not leave the caller waiting.
            co_await self->m_initArrived.future();
        } catch (...) {
            startFailure = std::current_exception();
        }
        if (startFailure) {
            co_await self->waitForShutdown();
            std::rethrow_exception(startFailure);
        }

        const std::function<void(QFuture<void>)> close = [weak](QFuture<void>) {
            if (auto live = weak.lock())
                live->closeWorker();
        };
        whenFinished(self->m_abort->onAbort(), self->m_home.poster(), close);
        // Not awaited: the call starts the routine that waits for the exit, so that a worker which
        // ends by itself is cleaned up too, while run() completes now.
        self->waitForShutdown();
    }

    // The database is going away: the worker is told to close and waited for here (within
    // kTerminateBound), every request still being answered is answered "aborted", and nothing
    // touches the database any more.
    void terminate(bool settleHere)
    {
        // Set first, since handle() and reportError() drop their messages once it is true, and
        // exited() and runShutdown() then leave the database's logger and status alone.
        m_terminated = true;
        // Ended on purpose: the connection is not started again.
        (void)m_abort->abort();
        answerPendingAborted();
        if (!m_thread)
            return;
        m_thread->requestClose(true);
        // This blocks the calling thread, and the sides of a database are ended one after the
        // other, so three workers that never end would cost 3 x 2000 ms = 6 s.
        if (m_thread->wait(QDeadlineTimer(kTerminateBound))) {
            if (settleHere)
                settleShutdown();
            return;
        }
        // The program is ending: better a worker left to the end of the process than a process
        // that never ends. Destroying a running thread would end it at once. It writes nothing
        // more: the closed database's write gate refuses it.
        m_database.logger()->warning(QStringLiteral("The sync worker did not end within %1 ms; it is left running")
                                         .arg(kTerminateBound.count()));
        (void)m_thread.release();
    }

    PowerSyncDatabase *database() const { return &m_database; }

private:
    // The worker has ended. Its exit, and the rest of the shutdown it starts, would reach this
    // side through the event loop, which turns no more at the end of the program: the waiting
    // steps would stay suspended, each holding this side. They run here instead.
    void settleShutdown()
    {
        if (QThread::currentThread() != m_context.thread())
            return;
        exited();
        // m_shutdown can still be empty here: if the worker never announced itself, exited() fails
        // the start and only the resumed run() calls waitForShutdown(). The deadline is a new one,
        // so together with the wait in terminate() one worker can take up to 2000 + 2000 ms.
        detail::runResumptionsUntil([this] { return m_shutdown && m_shutdown->isFinished(); }, QDeadlineTimer(kTerminateBound));
    }

private:
    // Live main sides by database, so that a database that goes away can end its workers.
    static QMutex &liveMutex()
    {
        static QMutex mutex;
        return mutex;
    }
    static std::vector<std::weak_ptr<MainSide>> &live()
    {
        static std::vector<std::weak_ptr<MainSide>> sides;
        return sides;
    }
    static void registerLive(const std::shared_ptr<MainSide> &side)
    {
        QMutexLocker lock(&liveMutex());
        std::erase_if(live(), [](const std::weak_ptr<MainSide> &s) { return s.expired(); });
        live().push_back(side);
    }

public:
    // Hands out strong references so that the sides stay alive while the caller ends them, and
    // gives the lock back before that, since ending a side can block for seconds.
    static std::vector<std::shared_ptr<MainSide>> liveOf(PowerSyncDatabase &database)
    {
        QMutexLocker lock(&liveMutex());
        std::vector<std::shared_ptr<MainSide>> found;
        for (const auto &weak : live()) {
            if (auto side = weak.lock(); side && side->database() == &database)
                found.push_back(side);
        }
        return found;
    }

private:
    void handle(const QVariant &message)
    {
        if (m_terminated)
            return;
        const auto parts = messages::split(message);
        if (!parts)
            return;
        const auto &[name, elements] = *parts;
        if (name == QLatin1String("init")) {
            if (const auto port = messages::element<SendPort>(elements, 0))
                announced(*port);
        } else if (name == QLatin1String("getCredentialsCached")) {
            const auto reply = messages::element<SendPort>(elements, 0);
            if (!reply)
                return;
            const foundation::LoggerPtr logger = m_database.logger();
            const PowerSyncBackendConnectorPtr connector = m_connector;
            answer(*reply, [connector, logger] {
                return connector->getCredentialsCached().then(QtFuture::Launch::Sync, [logger](const PowerSyncBackendConnector::Credentials &c) {
                    logger->debug(QStringLiteral("Credentials: ") + (c ? c->toString() : QStringLiteral("null")));
                    return credentialsReply(c);
                });
            });
        } else if (name == QLatin1String("prefetchCredentials")) {
            const auto reply = messages::element<SendPort>(elements, 0);
            const bool invalidate = messages::element<bool>(elements, 1).value_or(false);
            if (!reply)
                return;
            m_database.logger()->debug(QStringLiteral("Refreshing credentials"));
            const PowerSyncBackendConnectorPtr connector = m_connector;
            answer(*reply, [connector, invalidate] {
                if (invalidate)
                    connector->invalidateCredentials();
                return connector->prefetchCredentials().then(QtFuture::Launch::Sync, credentialsReply);
            });
        } else if (name == QLatin1String("uploadCrud")) {
            const auto reply = messages::element<SendPort>(elements, 0);
            if (!reply)
                return;
            const PowerSyncBackendConnectorPtr connector = m_connector;
            PowerSyncDatabase *database = &m_database;
            answer(*reply, [connector, database] {
                // An upload has no result, so an empty QVariant stands for success; a failure
                // skips this continuation and reaches answer() through the future.
                return connector->uploadData(*database).then(QtFuture::Launch::Sync, [] { return QVariant(); });
            });
        } else if (name == QLatin1String("status")) {
            if (const auto status = messages::element<SyncStatus>(elements, 0))
                m_database.setStatus(*status);
        } else if (name == QLatin1String("log")) {
            if (const auto record = messages::element<foundation::LogRecord>(elements, 0))
                m_database.logger()->log(record->level, record->message, record->error, record->stackTrace);
        }
    }

    void announced(const SendPort &worker)
    {
        // Only the first announcement counts. A second one would replace the port and renew both
        // subscriptions in the middle of a connection.
        if (m_workerPort.isValid())
            return;
        m_workerPort = worker;
        m_crudSubscription = m_database.onChange({QStringLiteral("ps_crud")}).listen(&m_context, [worker](const UpdateNotification &) {
            worker.send(messages::make(QStringLiteral("update")));
        });
        m_subscriptionsSubscription = m_subscriptions.listen(&m_context, [worker](const QList<StreamSubscription> &list) {
            worker.send(messages::make(QStringLiteral("changed_subscriptions"), list));
        });
        if (!m_initSettled) {
            m_initSettled = true;
            m_initArrived.finish();
        }
    }

    // Runs the requested operation and sends its outcome to `reply`. While it runs, later messages
    // are handled as they come.
    void answer(const SendPort &reply, const std::function<QFuture<QVariant>()> &operation)
    {
        const quint64 id = ++m_nextReply;
        // The entry marks the request as unanswered. Whoever removes it sends the reply, either
        // the continuation below or answerPendingAborted(), so that the worker does not get two
        // answers to one request.
        m_pendingReplies.emplace(id, reply);
        QFuture<QVariant> running;
        // A connector that throws before it returns a future takes the same path as one whose
        // future fails.
        try {
            running = operation();
        } catch (...) {
            running = foundation::failedFuture<QVariant>(std::current_exception());
        }
        const std::weak_ptr<MainSide> weak = weak_from_this();
        whenFinished(running, m_home.poster(), [weak, id, reply](QFuture<QVariant> done) {
            if (auto live = weak.lock(); !live || !live->m_pendingReplies.erase(id))
                return; // answered "aborted" already
            try {
                // A future that failed or was cancelled has no result to read. With a stored
                // exception waitForFinished() throws it, otherwise the FutureCancelledError is
                // thrown; both land in the handler below and go out as a failed reply.
                if (done.isCanceled() && done.resultCount() == 0) {
                    done.waitForFinished(); // rethrows a failure it holds
                    throw FutureCancelledError();
                }
                reply.send(QVariant::fromValue(IsolateReply::ok(done.result())));
            } catch (...) {
                reply.send(QVariant::fromValue(IsolateReply::failed(std::current_exception())));
            }
        });
    }

    void answerPendingAborted()
    {
        std::map<quint64, SendPort> pending;
        // Emptying the member before sending makes a continuation that finishes later find no
        // entry and stay silent. With requests 4 and 5 pending, both get the aborted reply here,
        // and a later erase(4) returns 0.
        pending.swap(m_pendingReplies);
        for (const auto &[id, reply] : pending)
            reply.send(abortedReply());
    }

    void reportError(const QVariant &message)
    {
        if (m_terminated || message.metaType() != QMetaType::fromType<IsolateReply>())
            return;
        const IsolateReply reply = message.value<IsolateReply>();
        m_database.logger()->error(QStringLiteral("Sync Isolate error"),
                                   reply.error ? std::optional<foundation::LogError>(reply.error) : std::nullopt, reply.stackTrace);
    }

    // Reached from the exit port, from settleShutdown() or from both; the two flags see to it that
    // neither promise is settled twice.
    void exited()
    {
        if (!m_terminated)
            m_database.logger()->debug(QStringLiteral("Sync Isolate exit"));
        // Still unsettled means that no "init" was handled, so the waiting run() is made to throw.
        if (!m_initSettled) {
            m_initSettled = true;
            m_initArrived.setException(std::make_exception_ptr(std::runtime_error("The sync worker ended before it announced itself")));
            m_initArrived.finish();
        }
        if (!m_exitSettled) {
            m_exitSettled = true;
            m_exitReceived.finish();
        }
    }

    void closeWorker()
    {
        if (m_workerPort.isValid())
            m_workerPort.send(messages::make(QStringLiteral("close")));
        else if (m_thread)
            m_thread->requestClose(false);
        waitForShutdown();
    }

    // The shutdown runs once however many callers ask for it: run() and closeWorker() both come
    // here, and the later one gets the same future.
    QFuture<void> waitForShutdown()
    {
        if (!m_shutdown)
            m_shutdown = runShutdown(shared_from_this()).future();
        return *m_shutdown;
    }

    static Async<void> runShutdown(std::shared_ptr<MainSide> self)
    {
        if (self->m_workerStarted)
            co_await self->m_exitReceived.future();
        // Both subscriptions end before the ports close, so no further update is sent to a worker
        // that has gone.
        self->m_crudSubscription.cancel();
        self->m_subscriptionsSubscription.cancel();
        self->m_messages.close();
        self->m_errors.close();
        self->m_exit.close();
        self->answerPendingAborted();
        // Destroying a QThread that still runs is fatal, so it is joined before it is deleted.
        // After a timed-out terminate() the pointer is already empty and the step is skipped.
        if (self->m_thread) {
            self->m_thread->wait();
            self->m_thread.reset();
        }
        if (!self->m_terminated) {
            SyncStatus disconnected;
            disconnected.lastSyncedAt = self->m_database.currentStatus().lastSyncedAt;
            self->m_database.setStatus(disconnected);
        }
        self->m_home.close();
        // Last of all, because whoever waits for the completion may start the next connection at
        // once; its statuses then come after the disconnected one set above.
        self->m_abort->completeAbort();
    }

    PowerSyncDatabase &m_database;
    const std::shared_ptr<AbortController> m_abort;
    const foundation::Stream<QList<StreamSubscription>> m_subscriptions;
    const PowerSyncBackendConnectorPtr m_connector;
    const SyncOptions m_options;

    QObject m_context;
    Mailbox m_home;
    ReceivePort m_messages;
    ReceivePort m_errors;
    ReceivePort m_exit;
    std::unique_ptr<SyncWorkerThread> m_thread;
    SendPort m_workerPort;
    bool m_workerStarted = false;
    bool m_terminated = false;
    QPromise<void> m_initArrived;
    bool m_initSettled = false;
    QPromise<void> m_exitReceived;
    bool m_exitSettled = false;
    foundation::Subscription m_crudSubscription;
    foundation::Subscription m_subscriptionsSubscription;
    std::map<quint64, SendPort> m_pendingReplies;
    quint64 m_nextReply = 0;
    std::optional<QFuture<void>> m_shutdown;
};

} // namespace

QFuture<void> connectInternal(PowerSyncDatabase &database, std::shared_ptr<AbortController> abort,
                              foundation::Stream<QList<StreamSubscription>> subscriptions, PowerSyncBackendConnectorPtr connector,
                              SyncOptions options)
{
    // The object has to be owned by a shared_ptr from the start, since weak_from_this() and
    // shared_from_this() are called on it. This local reference ends with the function, and the
    // coroutine's own copy carries on.
    auto side = std::make_shared<MainSide>(database, std::move(abort), std::move(subscriptions), std::move(connector), options);
    return MainSide::run(side).future();
}

void terminateSyncWorkers(PowerSyncDatabase &database)
{
    // With `false` the steps that follow the worker's exit are left to the event loop, which must
    // still be turning.
    for (const std::shared_ptr<MainSide> &side : MainSide::liveOf(database))
        side->terminate(false);
}

void endSyncWorkersAtExit(PowerSyncDatabase &database)
{
    for (const std::shared_ptr<MainSide> &side : MainSide::liveOf(database))
        side->terminate(true);
}

} // namespace replivo
