/*
 * Runs two coroutines beside each other on one thread: run(), which takes the sync lock for one
 * iteration at a time, and the upload loop, which sleeps on m_crudTriggers between passes. A
 * failure of an iteration is caught in run(), shown in the status and followed by a wait before
 * the next round. Events from outside reach a running iteration through m_nonLineListener.
 * abortLoop() takes things down in a fixed order: signal, queues, run(), the upload pass, the
 * upload loop, and only then the HTTP client and the status stream.
 */
#include "replivo/sync/streaming_sync_implementation.h"

#include "replivo/sync/active_core_streaming_iteration.h"
#include "replivo/sync/bucket_storage.h"
#include "replivo/sync/sync_error_message.h"

#include <QNetworkAccessManager>

namespace replivo {

// A null client is replaced by a new manager. m_requests takes its pointer from m_client, which is
// declared and so initialized before it; the parameter has been moved from by then.
StreamingSyncImplementation::StreamingSyncImplementation(std::shared_ptr<BucketStorage> storage,
                                                         std::unique_ptr<QNetworkAccessManager> client, CallbackConnector connector,
                                                         std::shared_ptr<AsyncMutex> crudMutex, foundation::Stream<QString> uploadTrigger,
                                                         SyncOptions options, QString schema, std::shared_ptr<AsyncMutex> syncMutex,
                                                         foundation::LoggerPtr logger)
    : m_storage(std::move(storage)), m_client(client ? std::move(client) : std::make_unique<QNetworkAccessManager>()),
      m_connector(std::move(connector)), m_crudMutex(std::move(crudMutex)), m_options(options), m_schema(std::move(schema)),
      m_syncMutex(std::move(syncMutex)), m_logger(std::move(logger)), m_requests(m_client.get(), m_connector, m_options),
      m_context(std::make_unique<QObject>()), m_crudTriggers(std::make_shared<AsyncQueue<foundation::Unit>>())
{
    // The listeners hold the queue weakly: the subscription does not prolong its life, and an
    // event that comes after it is gone is dropped.
    std::weak_ptr<AsyncQueue<foundation::Unit>> triggers = m_crudTriggers;
    m_uploadTriggerSubscription = uploadTrigger.listen(
        m_context.get(),
        [triggers](const QString &) {
            if (auto live = triggers.lock())
                live->add(foundation::Unit{});
        },
        {},
        [triggers] {
            if (auto live = triggers.lock())
                live->close();
        });
}

StreamingSyncImplementation::~StreamingSyncImplementation()
{
    m_uploadTriggerSubscription.cancel();
}

// False before run() has made a controller.
bool StreamingSyncImplementation::aborted() const
{
    return m_abortController && m_abortController->aborted();
}

// Uses the controller unchecked, so it may be called only after run() has set it; the upload
// passes start later than that.
QFuture<void> StreamingSyncImplementation::abortSignal() const
{
    return m_abortController->onAbort();
}

void StreamingSyncImplementation::logFailure(const QString &message, const std::exception_ptr &error)
{
    m_logger->warning(message, foundation::LogError(error));
}

void StreamingSyncImplementation::addNonLineEvent(const SyncEvent &event)
{
    if (m_nonLineListener && !m_nonLineClosed)
        m_nonLineListener->add(event);
}

void StreamingSyncImplementation::updateSubscriptions(QList<StreamSubscription> subscriptions)
{
    // Stored before the event is sent: with no iteration listening the event is dropped, and the
    // stored list is what remains for the next one.
    m_subscriptions = std::move(subscriptions);
    addNonLineEvent(HandleChangedSubscriptions{m_subscriptions});
}

QFuture<void> StreamingSyncImplementation::streamingSync()
{
    return run().future();
}

Async<void> StreamingSyncImplementation::run()
{
    m_abortController = std::make_shared<AbortController>();
    // Held locally so that the loop keeps to the controller it started with, whatever the member
    // holds later.
    const std::shared_ptr<AbortController> controller = m_abortController;
    try {
        m_clientId = m_storage->getClientId();
    } catch (...) {
        // abortLoop() waits for this completion, so it has to be reported on this early exit too.
        controller->completeAbort();
        throw;
    }

    m_crudLoop = crudLoop().future();
    // The handler takes the future itself and so runs on failure too, where waitForFinished()
    // rethrows the error. m_context bounds the delivery, since the handler uses this object.
    m_crudLoop->then(m_context.get(), [this](QFuture<void> done) {
        try {
            done.waitForFinished();
        } catch (...) {
            if (m_fatalError)
                m_fatalError(std::current_exception());
        }
    });

    bool credentialsInvalid = false;
    while (!controller->aborted()) {
        std::exception_ptr failure;
        try {
            updateStatus([](MutableSyncStatus &status) { status.setConnectingIfNotConnected(); });
            if (credentialsInvalid)
                co_await m_connector.prefetchCredentials(false);
            // A time-out throws to the outer catch, which rightly does not unlock: the lock was
            // never taken.
            co_await m_syncMutex->lock(m_options.lockTimeout);
            // The abort may have come during the wait for the lock, which is held by now and must
            // be given back.
            if (controller->aborted()) {
                m_syncMutex->unlock();
                break;
            }
            // Kept aside so that the lock is released on success and failure alike before the
            // error travels on.
            std::exception_ptr iterationFailure;
            try {
                m_logger->info(QStringLiteral("Starting a sync iteration"));
                co_await std::make_shared<ActiveCoreStreamingIteration>(*this)->syncIteration();
                m_logger->info(QStringLiteral("The sync iteration ended"));
            } catch (...) {
                iterationFailure = std::current_exception();
            }
            m_syncMutex->unlock();
            if (iterationFailure)
                std::rethrow_exception(iterationFailure);
            credentialsInvalid = false;
            // A clean end goes straight into the next round, without the retry wait.
            continue;
        } catch (...) {
            // Carried out of the handler because co_await is not allowed inside a catch block, and
            // the retry wait below needs it.
            failure = std::current_exception();
        }
        const bool cancelled = isCancellation(failure);
        // These two are how an abort shows up in an open request or wait, so they end the loop
        // quietly. Another failure during an abort is still logged and shown first.
        if (controller->aborted() && (isHttpClientError(failure) || cancelled))
            break;
        // A wait the other side gave up on (its backend client went, as on signing in) failed
        // nothing: the pass is tried again without an error.
        if (cancelled) {
            m_logger->debug(QStringLiteral("The sync iteration was cancelled; trying again"));
        } else {
            logFailure(QStringLiteral("Sync error: ") + syncErrorMessage(failure), failure);
            updateStatus([failure](MutableSyncStatus &status) { status.applyDownloadError(failure); });
        }
        co_await delay(m_options.retryDelay, controller->onAbort());
        // Set after a cancellation too; only an iteration that ends cleanly clears it, so a failed
        // prefetch is repeated in the next round.
        credentialsInvalid = true;
    }
    controller->completeAbort();
}

Async<void> StreamingSyncImplementation::prefetchInBackground(std::weak_ptr<ActiveCoreStreamingIteration> iteration)
{
    // This object may be destroyed during the fetch. After the await no member may be touched
    // before this check, not even the logger.
    std::weak_ptr<int> alive = m_alive;
    std::exception_ptr failure;
    try {
        co_await m_connector.prefetchCredentials(false);
    } catch (...) {
        failure = std::current_exception();
    }
    if (alive.expired())
        co_return;
    if (failure) {
        logFailure(QStringLiteral("Could not prefetch credentials"), failure);
        co_return;
    }
    auto live = iteration.lock();
    // By now the listener may belong to a later iteration, so the event is sent only while the one
    // that asked is still active.
    if (live && live->active() && !aborted())
        addNonLineEvent(TokenRefreshComplete{});
}

QFuture<void> StreamingSyncImplementation::abort()
{
    return abortLoop().future();
}

Async<void> StreamingSyncImplementation::abortLoop()
{
    if (m_abortController) {
        // Signalled before the queues close, so that readers woken by the closing find the loop
        // aborted.
        const QFuture<void> completion = m_abortController->abort();
        m_crudTriggers->close();
        m_nonLineClosed = true;
        if (m_nonLineListener)
            m_nonLineListener->close();
        co_await completion;
        if (m_activeUpload)
            co_await m_activeUpload->future();
        // Nothing of the loop may run once it is gone.
        if (m_crudLoop) {
            // Only the end of the upload loop matters here; its failure is left to the handler
            // attached in run().
            try {
                co_await *m_crudLoop;
            } catch (...) {
            }
        }
    }
    m_uploadTriggerSubscription.cancel();
    // m_requests keeps a plain pointer to this client, so it may go only after both loops have
    // ended.
    m_client.reset();
    m_status.close();
}

} // namespace replivo
