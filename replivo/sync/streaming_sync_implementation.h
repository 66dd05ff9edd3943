#pragma once

#include "replivo/database/async_mutex.h"
#include "replivo/sync/abort_controller.h"
#include "replivo/sync/async.h"
#include "replivo/sync/callback_connector.h"
#include "replivo/sync/sync_event.h"
#include "replivo/sync/sync_options.h"
#include "replivo/sync/sync_service_requests.h"
#include "replivo/sync/sync_status_state_stream.h"

#include "foundation/logging/logger.h"
#include "foundation/stream.h"
#include "foundation/unit.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QNetworkAccessManager;

namespace replivo {

class ActiveCoreStreamingIteration;
class BucketStorage;

// The sync loop of the sync worker: one iteration at a time, driven by the sync extension through
// powersync_control, retried after every failure, with the upload loop beside it. Made, used and
// destroyed on one thread with an event loop (the worker's); every request to the main side goes
// through the connector.
class StreamingSyncImplementation {
public:
    StreamingSyncImplementation(std::shared_ptr<BucketStorage> storage, std::unique_ptr<QNetworkAccessManager> client,
                                CallbackConnector connector, std::shared_ptr<AsyncMutex> crudMutex,
                                foundation::Stream<QString> uploadTrigger, SyncOptions options, QString schema,
                                std::shared_ptr<AsyncMutex> syncMutex, foundation::LoggerPtr logger);
    ~StreamingSyncImplementation();
    StreamingSyncImplementation(const StreamingSyncImplementation &) = delete;
    StreamingSyncImplementation &operator=(const StreamingSyncImplementation &) = delete;

    // Runs iterations until aborted. Fails only when the client id cannot be read.
    QFuture<void> streamingSync();
    // Stops the loop: cancels the open request and the retry wait, waits until the loop and a
    // running upload pass have ended, then closes the HTTP client and the status stream.
    QFuture<void> abort();
    bool aborted() const;

    // The subscriptions of the next "start"; a running iteration hears of them at once.
    void updateSubscriptions(QList<StreamSubscription> subscriptions);

    // The status snapshots published from the moment of listening on.
    foundation::Stream<SyncStatus> statusStream() const { return m_status.statusStream(); }
    const MutableSyncStatus &status() const { return m_status.status(); }

    // Told when the upload loop ends with an error (only the upload lock's time-out ends it); the
    // worker then ends and is started again.
    void setFatalErrorHandler(std::function<void(std::exception_ptr)> handler) { m_fatalError = std::move(handler); }

    const QString &clientId() const { return m_clientId; }

private:
    friend class ActiveCoreStreamingIteration;

    Async<void> run();
    Async<void> abortLoop();
    Async<void> crudLoop();
    Async<void> uploadAllCrud();
    Async<void> prefetchInBackground(std::weak_ptr<ActiveCoreStreamingIteration> iteration);

    void updateStatus(const std::function<void(MutableSyncStatus &)> &change) { m_status.updateStatus(change); }
    // Hands an event to the iteration that handles lines, if there is one.
    void addNonLineEvent(const SyncEvent &event);
    QFuture<void> abortSignal() const;
    void logFailure(const QString &message, const std::exception_ptr &error);

    const std::shared_ptr<BucketStorage> m_storage;
    std::unique_ptr<QNetworkAccessManager> m_client;
    const CallbackConnector m_connector;
    const std::shared_ptr<AsyncMutex> m_crudMutex;
    const SyncOptions m_options;
    const QString m_schema;
    const std::shared_ptr<AsyncMutex> m_syncMutex;
    const foundation::LoggerPtr m_logger;
    SyncServiceRequests m_requests;

    // Deliveries of the upload trigger reach this thread through it.
    std::unique_ptr<QObject> m_context;
    foundation::Subscription m_uploadTriggerSubscription;
    // The upload trigger merged with the first-line trigger: one pass per event.
    std::shared_ptr<AsyncQueue<foundation::Unit>> m_crudTriggers;
    // The events queue of the iteration that handles lines; none in between.
    std::shared_ptr<AsyncQueue<SyncEvent>> m_nonLineListener;
    bool m_nonLineClosed = false;

    QList<StreamSubscription> m_subscriptions;
    SyncStatusStateStream m_status;
    std::shared_ptr<AbortController> m_abortController;
    std::shared_ptr<OneShot> m_activeUpload;
    std::optional<QFuture<void>> m_crudLoop;
    std::function<void(std::exception_ptr)> m_fatalError;
    QString m_clientId;
    // Lets a background credentials fetch find out whether the loop still exists.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace replivo
