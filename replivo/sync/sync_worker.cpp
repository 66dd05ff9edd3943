/*
 * Runs the sync loop on a thread of its own and ties it to the main side by messages.
 * SyncWorkerThread::run() builds a SyncWorker, stores its port in the shared Control and enters
 * the event loop, whose first turns call start(). Requests to the main side carry a reply port and
 * come back as futures, while status and log records go out without an answer. A "close" message
 * or a failure leads to a single shutdown, which aborts the loop, releases the connection and
 * shared locks, and then quits the event loop.
 */
#include "replivo/sync/sync_worker.h"

#include "foundation/on_settled.h"
#include "replivo/sync/async.h"
#include "replivo/sync/bucket_storage.h"
#include "replivo/sync/streaming_sync_implementation.h"
#include "replivo/sync/sync_worker_messages.h"

#include "foundation/stream_controller.h"

#include <QCoreApplication>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QTimer>

#include <vector>

namespace replivo {

// Shared by the thread object and the worker. The mutex guards worker and closeRequested;
// abandonRequests is atomic because the worker reads it without the lock.
struct SyncWorkerThread::Control {
    QMutex mutex;
    SendPort worker;
    bool closeRequested = false;
    std::atomic<bool> abandonRequests{false};

    // Called with the mutex held. Before run() has stored the port this sends nothing, and
    // closeRequested carries the request instead.
    void close()
    {
        if (worker.isValid())
            worker.send(messages::make(QStringLiteral("close")));
    }
};

namespace {

// The body of the sync worker, made and used on the worker's thread only: it announces itself,
// forwards its log records and status snapshots, asks the main side for credentials and uploads,
// runs the sync loop over its own database connection and delivers that connection's table
// changes to the main side, until "close" or a failure shuts it down.
class SyncWorker {
public:
    SyncWorker(PowerSyncDatabaseIsolateArgs args, SendPort errors, std::shared_ptr<SyncWorkerThread::Control> control)
        : m_args(std::move(args)), m_errors(std::move(errors)), m_control(std::move(control))
    {
    }

    SendPort port() const { return m_port.sendPort(); }

    ~SyncWorker()
    {
        m_statusSubscription.cancel();
        abandonRequests();
    }

    void start()
    {
        // No message is handled before this call, so m_shutdown can be set below only if listening
        // itself delivered a waiting "close".
        m_port.listen([this](const QVariant &message) { handle(message); });
        if (m_shutdown)
            return; // closed before it started
        m_args.mainPort.send(messages::make(QStringLiteral("init"), m_port.sendPort()));

        foundation::LoggerSettings quiet;
        quiet.useHistory = false;
        quiet.useConsoleLogs = false;
        m_logger = std::make_shared<foundation::Logger>(quiet);
        // Captured by value, so the sink does not depend on this object; the logger is shared with
        // the loop.
        const SendPort main = m_args.mainPort;
        m_logger->forwardTo(foundation::Logger::RecordSink(
            [main](const foundation::LogRecord &record) { main.send(messages::make(QStringLiteral("log"), record)); }));

        // Opening the storage or starting the loop can throw, and an exception must not escape
        // into the event loop.
        try {
            run();
        } catch (...) {
            fail(std::current_exception());
        }
    }

private:
    using Credentials = std::optional<PowerSyncCredentials>;

    void run()
    {
        // A copy: its commits report to tablesCommitted(), while m_args.database keeps the
        // original callback, which deliverTables() calls with the gathered tables.
        IsolateConnectionFactory factory = m_args.database;
        factory.notifyUpdates = [this](const QSet<QString> &tables) { tablesCommitted(tables); };
        m_storage = BucketStorage::open(factory, QStringLiteral("sync-worker"));

        CallbackConnector connector([this] { return request<Credentials>(QStringLiteral("getCredentialsCached")); },
                                    [this](bool invalidate) { return request<Credentials>(QStringLiteral("prefetchCredentials"), invalidate); },
                                    [this] { return request<void>(QStringLiteral("uploadCrud")); });
        m_loop = std::make_unique<StreamingSyncImplementation>(m_storage, nullptr, std::move(connector), m_args.crudMutex,
                                                               m_uploadTrigger.stream(), m_args.options, m_args.schema,
                                                               m_args.syncMutex, m_logger);
        m_loop->setFatalErrorHandler([this](std::exception_ptr error) { fail(error); });
        const SendPort main = m_args.mainPort;
        m_statusSubscription = m_loop->statusStream().listen(
            &m_context, [main](const SyncStatus &status) { main.send(messages::make(QStringLiteral("status"), status)); });
        // The future has already settled here, so waitForFinished() does not block; it rethrows a
        // stored exception. A normal end of the loop does not shut the worker down.
        foundation::onSettled(m_loop->streamingSync(), &m_context, [this](QFuture<void> done) {
            try {
                done.waitForFinished();
            } catch (...) {
                fail(std::current_exception());
            }
        });
    }

    void handle(const QVariant &message)
    {
        const auto parts = messages::split(message);
        if (!parts)
            return;
        const auto &[name, elements] = *parts;
        if (name == QLatin1String("update")) {
            // Shutdown closes the trigger, and an "update" may still arrive after that.
            if (!m_uploadTrigger.isClosed())
                m_uploadTrigger.add(QStringLiteral("update"));
        } else if (name == QLatin1String("close")) {
            shutdown();
        } else if (name == QLatin1String("changed_subscriptions")) {
            const auto subscriptions = messages::element<QList<StreamSubscription>>(elements, 0);
            // m_loop is null until run() has made it and again after shutdown; a subscription
            // change arriving then is dropped.
            if (subscriptions && m_loop && !m_shutdown)
                m_loop->updateSubscriptions(*subscriptions);
        }
    }

    // One request to the main side, answered on its reply port.
    template <typename T, typename... Extra>
    QFuture<T> request(const QString &name, const Extra &...extra)
    {
        IsolateResult<T> result;
        // Fails the request at once, since no later step would settle it: shutdown has made its
        // last sweep, or the main side is no longer waited for.
        if (m_shutdownDone || m_control->abandonRequests) {
            result.abandon();
            return result.future();
        }
        // Answered requests are dropped here, so the list does not grow over a long run.
        std::erase_if(m_pending, [](const Pending &p) { return p.settled(); });
        m_pending.push_back(Pending{[result] { result.abandon(); }, [result] { return result.settled(); }});
        m_args.mainPort.send(messages::make(name, result.completer(), extra...));
        return result.future();
    }

    void abandonRequests()
    {
        std::vector<Pending> pending;
        // Emptied before the calls, because abandoning a request may resume code that changes
        // m_pending through request().
        pending.swap(m_pending);
        for (const Pending &p : pending)
            p.abandon();
    }

    // A failure that escaped the work: reported, then the worker shuts down and ends.
    void fail(std::exception_ptr error)
    {
        // Just the first failure is reported; one that follows during shutdown is ignored.
        if (m_failed)
            return;
        m_failed = true;
        m_errors.send(QVariant::fromValue(IsolateReply::failed(error)));
        shutdown();
    }

    QFuture<void> shutdown()
    {
        // Checked on each call, even with shutdown under way: a second "close" with the flag set
        // releases requests that abort() may be waiting on.
        if (m_control->abandonRequests)
            abandonRequests();
        // The future is kept, so a repeated "close" joins the shutdown already started.
        if (!m_shutdown)
            m_shutdown = runShutdown().future();
        return *m_shutdown;
    }

    // The order matters: the loop ends before the storage it uses goes, and the last table changes
    // are delivered before notifyUpdates is cleared.
    Async<void> runShutdown()
    {
        if (m_loop) {
            try {
                // Requests still go out during this wait, as m_shutdownDone is not yet set. An
                // error from abort() is swallowed so that the remaining steps run.
                co_await m_loop->abort();
            } catch (...) {
            }
        }
        m_statusSubscription.cancel();
        m_loop.reset();
        deliverTables(true);
        m_storage.reset();
        m_uploadTrigger.close();
        m_args.database.notifyUpdates = nullptr;
        // Gives up this worker's references to the locks; the thread object's own copies go at the
        // end of SyncWorkerThread::run().
        m_args.crudMutex.reset();
        m_args.syncMutex.reset();
        m_args.database.writeGate.reset();
        // Set before the sweep, so code resumed by it cannot leave a new request pending.
        m_shutdownDone = true;
        abandonRequests();
        m_port.close();
        // After whatever the abandoned requests resume.
        QMetaObject::invokeMethod(&m_context, [] { QThread::currentThread()->quit(); }, Qt::QueuedConnection);
    }

    // Changed tables of each commit, handed on together 1 ms after the first of them.
    void tablesCommitted(const QSet<QString> &tables)
    {
        // If one commit changes table a and another changes b before the timer fires, a single
        // delivery carries both.
        m_changedTables.unite(tables);
        if (m_deliveryPending)
            return;
        m_deliveryPending = true;
        QTimer::singleShot(1, &m_context, [this] { deliverTables(false); });
    }

    void deliverTables(bool final)
    {
        m_deliveryPending = false;
        // A timer that fires after the final delivery finds the set empty and stops here, without
        // touching the released storage.
        if (m_changedTables.isEmpty())
            return;
        // Never inside one of the connection's transactions: the changes are kept for later.
        if (!final && m_storage && !m_storage->connection().isAutocommit()) {
            // Stays set while retrying each millisecond, so further commits join the set without
            // starting a second timer.
            m_deliveryPending = true;
            QTimer::singleShot(1, &m_context, [this] { deliverTables(false); });
            return;
        }
        if (m_args.database.notifyUpdates)
            m_args.database.notifyUpdates(m_changedTables);
        m_changedTables.clear();
    }

    // Hides the result type, so requests with different answers fit in one list.
    struct Pending {
        std::function<void()> abandon;
        std::function<bool()> settled;
    };

    PowerSyncDatabaseIsolateArgs m_args;
    SendPort m_errors;
    std::shared_ptr<SyncWorkerThread::Control> m_control;
    // Receiver of the timers and the queued quit, which are dropped if it is destroyed first.
    QObject m_context;
    ReceivePort m_port;
    foundation::StreamController<QString> m_uploadTrigger;
    foundation::LoggerPtr m_logger;
    std::shared_ptr<BucketStorage> m_storage;
    std::unique_ptr<StreamingSyncImplementation> m_loop;
    foundation::Subscription m_statusSubscription;
    std::vector<Pending> m_pending;
    QSet<QString> m_changedTables;
    bool m_deliveryPending = false;
    bool m_failed = false;
    bool m_shutdownDone = false;
    // Set once shutdown has begun, whereas m_shutdownDone marks that its releases are over.
    std::optional<QFuture<void>> m_shutdown;
};

} // namespace

SyncWorkerThread::SyncWorkerThread(const QString &databasePath, PowerSyncDatabaseIsolateArgs args, SendPort errors, SendPort exit)
    : m_args(std::move(args)), m_errors(std::move(errors)), m_exit(std::move(exit)), m_control(std::make_shared<Control>())
{
    setObjectName(QStringLiteral("Sync ") + databasePath);
}

void SyncWorkerThread::requestClose(bool abandonRequests)
{
    QMutexLocker lock(&m_control->mutex);
    // Set before "close" is sent, so the worker sees it when it handles that message.
    if (abandonRequests)
        m_control->abandonRequests = true;
    m_control->closeRequested = true;
    m_control->close();
}

SyncWorkerThread::~SyncWorkerThread()
{
    // A QThread must not be destroyed while running. This blocks until run() returns, so a close
    // has to be requested beforehand.
    wait();
}

void SyncWorkerThread::run()
{
    {
        SyncWorker worker(m_args, m_errors, m_control);
        QObject starter;
        // Queued, so start() runs inside exec(), where its timers and messages can be served.
        QMetaObject::invokeMethod(&starter, [&worker] { worker.start(); }, Qt::QueuedConnection);
        {
            // Under the lock no close is lost: a requestClose() that came earlier left
            // closeRequested set and is sent now, and a later one finds the port.
            QMutexLocker lock(&m_control->mutex);
            m_control->worker = worker.port();
            if (m_control->closeRequested)
                m_control->close();
        }
        exec();
        // Whatever the last turns left behind (resumed waits that find the loop gone).
        QCoreApplication::sendPostedEvents();
    }
    // The worker is already destroyed; dropping these copies too means the thread holds no shared
    // locks when `exit` hears the message.
    m_args = {};
    m_exit.send(QVariant(true));
}

} // namespace replivo
