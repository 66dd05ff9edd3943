// The upload loop of StreamingSyncImplementation: one pass whenever the upload queue may have
// changed, uploading through the main side until the queue is empty, then storing a write
// checkpoint when the extension waits for one.
#include "replivo/sync/bucket_storage.h"
#include "replivo/sync/streaming_sync_implementation.h"
#include "replivo/sync/sync_error_message.h"

#include <stdexcept>

namespace replivo {

Async<void> StreamingSyncImplementation::crudLoop()
{
    // The first pass needs no trigger: entries may have been queued before the loop started.
    co_await uploadAllCrud();
    const std::shared_ptr<AsyncQueue<foundation::Unit>> triggers = m_crudTriggers;
    // Triggers still queued when the loop is aborted are dropped.
    while (!aborted() && (co_await triggers->next()).has_value() && !aborted())
        co_await uploadAllCrud();
}

// Holds the upload lock for a whole pass. Each round looks at the next entry: if there is one, the
// main side uploads and the loop looks again; if there is none, the local target is updated and
// the pass ends. A failed round waits and, while connected, is repeated under the same lock.
Async<void> StreamingSyncImplementation::uploadAllCrud()
{
    // Lets abortLoop() wait for this pass. The local copy keeps the signal alive after the member
    // is cleared.
    const std::shared_ptr<OneShot> signal = std::make_shared<OneShot>();
    m_activeUpload = signal;
    // A failure to get the lock is thrown only at the very end, after the signal has fired;
    // otherwise whoever waits for the pass would wait for ever.
    std::exception_ptr lockFailure;
    bool locked = false;
    if (!aborted()) {
        try {
            co_await m_crudMutex->lock(m_options.lockTimeout);
            locked = true;
        } catch (...) {
            lockFailure = std::current_exception();
        }
    }

    if (locked) {
        std::optional<qint64> lastSeen;
        while (!aborted()) {
            bool endPass = false;
            std::exception_ptr failure;
            try {
                const std::optional<CrudEntry> entry = m_storage->nextCrudItem();
                if (entry) {
                    updateStatus([](MutableSyncStatus &status) { status.uploading = true; });
                    // An upload is expected to remove its entry. If entry 7 was just uploaded and
                    // 7 comes up again, the round fails and waits instead of spinning; lastSeen is
                    // then reset, so that 7 is uploaded again after the delay.
                    if (lastSeen == entry->clientId) {
                        m_logger->warning(QStringLiteral(
                            "Potentially previously uploaded CRUD entries are still present in the upload queue. \n"
                            "                Make sure to handle uploads and complete CRUD transactions or batches by calling and "
                            "awaiting their [.complete()] method.\n"
                            "                The next upload iteration will be delayed."));
                        throw std::runtime_error("Delaying due to previously encountered CRUD item.");
                    }
                    lastSeen = entry->clientId;
                    co_await m_connector.uploadData();
                    updateStatus([](MutableSyncStatus &status) { status.uploadError = nullptr; });
                } else {
                    const QString clientId = m_clientId;
                    SyncServiceRequests *requests = &m_requests;
                    const QFuture<void> cancel = abortSignal(); // so that a disconnect does not wait for it
                    // Captures copies and a pointer to m_requests, which stays valid because
                    // abortLoop() waits for the pass.
                    std::function<QFuture<QString>()> checkpoint = [requests, clientId, cancel] {
                        return requests->getWriteCheckpoint(clientId, cancel).future();
                    };
                    co_await m_storage->updateLocalTarget(std::move(checkpoint));
                    // Reached only if the update succeeded; when it throws, the round is handled
                    // like a failed upload and may be repeated.
                    endPass = true;
                }
            } catch (...) {
                failure = std::current_exception();
            }
            // Leaves only the loop, so the lock is still released below.
            if (failure && aborted() && isHttpClientError(failure))
                break; // the request was cut by the disconnect itself
            if (failure) {
                lastSeen.reset();
                logFailure(QStringLiteral("Data upload error"), failure);
                updateStatus([failure](MutableSyncStatus &status) { status.applyUploadError(failure); });
                co_await delay(m_options.retryDelay, abortSignal());
                // Judged after the wait. Offline, the pass ends and gives the lock back, and a
                // later trigger starts a new one.
                if (!m_status.status().connected)
                    endPass = true;
                else
                    logFailure(QStringLiteral("Caught exception when uploading. Upload will retry after a delay"), failure);
            }
            updateStatus([](MutableSyncStatus &status) { status.uploading = false; });
            if (endPass)
                break;
        }
        m_crudMutex->unlock();
    }

    if (!aborted())
        addNonLineEvent(UploadCompleted{});
    // Clears the member only if it still holds the signal of this pass.
    if (m_activeUpload == signal)
        m_activeUpload.reset();
    signal->fire();
    // Ends crudLoop() as well, whose failure run() passes to the fatal error handler.
    if (lockFailure)
        std::rethrow_exception(lockFailure);
}

} // namespace replivo
