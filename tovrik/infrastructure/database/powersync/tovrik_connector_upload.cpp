// The upload half of TovrikConnector: one queued transaction per call, filtered and ordered into
// one POST "/data" batch, removed from the queue only when the backend applied it or refused it
// for good.
#include "tovrik/infrastructure/database/powersync/refused_transaction.h"
#include "tovrik/infrastructure/database/powersync/tovrik_connector.h"
#include "tovrik/infrastructure/database/powersync/upload_batch.h"

#include "tovrik/infrastructure/backend/http/http_client.h"

#include "replivo/database/power_sync_database.h"
#include "replivo/sync/async.h"

#include <stdexcept>

namespace tovrik {

namespace {

// The switch has no default, so a compiler can warn when an update type is added. A remove leaves
// the switch and takes the final return.
DataPost_RequestBody_Batch_ItemOp opOf(replivo::UpdateType type)
{
    switch (type) {
    case replivo::UpdateType::put:
        return DataPost_RequestBody_Batch_ItemOp::put;
    case replivo::UpdateType::patch:
        return DataPost_RequestBody_Batch_ItemOp::patch;
    case replivo::UpdateType::remove:
        break;
    }
    return DataPost_RequestBody_Batch_ItemOp::delete_;
}

} // namespace

// Holds no state of its own: it is a friend of the connector and works on the one passed in. run
// decides whether an upload may go and records its outcome; send builds the batch, posts it and
// acts on the answer.
class TovrikConnectorUpload {
private:
    // The batch of the ordered operations, with its log lines.
    static DataPost_RequestBody batchOf(const TovrikConnector &connector, const QList<replivo::CrudEntry> &operations,
                                        qsizetype readOnly, qsizetype orphaned, qsizetype redundant)
    {
        DataPost_RequestBody body;
        // The items keep the order of `operations`, so the caller must have sorted them already.
        for (const replivo::CrudEntry &entry : operations)
            body.batch.append(DataPost_RequestBody_Batch_Item{opOf(entry.op), entry.table, entry.id,
                                                              upload_batch::normalizeOpDataDates(entry.data, entry.table)});
        const qsizetype n = body.batch.size();
        // The three counts serve the log alone: 2 read-only, 1 orphaned and 3 redundant read as
        // "filtered 6".
        const QString counts = QStringLiteral("(filtered %1: %2 read-only, %3 orphaned, %4 redundant)")
                                   .arg(readOnly + orphaned + redundant)
                                   .arg(readOnly)
                                   .arg(orphaned)
                                   .arg(redundant);
        connector.m_channel->info(QStringLiteral("Uploading batch of %1 operations ").arg(n) + counts);
        connector.info(QStringLiteral("TovrikConnector.uploadData: Uploading %1 ops ").arg(n) + counts);
        for (const replivo::CrudEntry &entry : operations)
            connector.debug(QStringLiteral("  - %1 %2/%3").arg(replivo::updateTypeText(entry.op).toLower(), entry.table, entry.id));
        return body;
    }

    // One more failed upload, or none when `reason` is empty.
    static void recordFailure(TovrikConnector &connector, const QString &reason)
    {
        // With 2 failures in a row, a further one publishes 3 with the new reason. A success after
        // a success leaves the value equal, so listeners hear nothing.
        const UploadFailures before = connector.m_failures.value();
        const UploadFailures now = reason.isEmpty() ? UploadFailures{} : UploadFailures{before.inARow + 1, reason};
        if (now != before)
            connector.m_failures.add(now);
    }

    // A failure's reason as the user is told it: the backend's own text without the prefix the log
    // gives it.
    static QString reasonOf(std::exception_ptr failure)
    {
        QString text = foundation::describeException(failure);
        const QString prefix = QStringLiteral("Upload failed: ");
        // The prefix is searched for anywhere, because the description may put text in front of
        // it: "Upload failed: HTTP 503" becomes "HTTP 503".
        if (const qsizetype at = text.indexOf(prefix); at >= 0)
            text = text.mid(at + prefix.size());
        // The reason must not be empty, since recordFailure takes an empty one as a success and
        // would reset the count.
        return text.isEmpty() ? QStringLiteral("?") : text;
    }

public:
    // `self` is taken by value, so the connector lives until the coroutine ends. `database` is a
    // reference and must stay alive across every co_await.
    static replivo::Async<void> run(std::shared_ptr<TovrikConnector> self, replivo::PowerSyncDatabase &database)
    {
        self->debug(QStringLiteral("TovrikConnector.uploadData()"));
        // The queue is looked at before the sign-in state, so an empty queue completes normally
        // even while signed out.
        const std::optional<replivo::CrudTransaction> transaction = co_await database.getNextCrudTransaction();
        if (!transaction) {
            self->debug(QStringLiteral("TovrikConnector.uploadData: No pending transactions"));
            recordFailure(*self, {});
            co_return;
        }
        if (!self->m_authenticated) {
            self->m_channel->warning(QStringLiteral("Cannot upload data - not authenticated"));
            self->warning(QStringLiteral("TovrikConnector.uploadData: Not authenticated"));
            recordFailure(*self, QStringLiteral("Not authenticated"));
            // Thrown before anything is sent, so the transaction stays in the queue.
            throw std::runtime_error("Not authenticated");
        }
        // Without a gate uploads are not held back. When the gate says no, the call completes
        // without an error and leaves the failure count as it was.
        if (self->m_canUpload) {
            const bool allowed = co_await self->m_canUpload();
            if (!allowed) {
                self->m_channel->warning(QStringLiteral("Upload blocked - sync is enabled without an active organization"));
                self->warning(QStringLiteral("TovrikConnector.uploadData: Upload blocked - sync is enabled without an active organization"));
                co_return;
            }
        }

        // Storing the exception lets success and failure meet in one recordFailure call before the
        // failure is logged and passed on.
        std::exception_ptr failure;
        try {
            co_await send(self, database, *transaction);
        } catch (...) {
            failure = std::current_exception();
        }
        recordFailure(*self, failure ? reasonOf(failure) : QString());
        if (!failure)
            co_return;
        const QString text = foundation::describeException(failure);
        // Rethrown just to tell the types apart: a SocketException is logged as a warning,
        // everything else as an error. The runtime_errors thrown by send for an HTTP status or a
        // retryable answer land in the second branch.
        try {
            std::rethrow_exception(failure);
        } catch (const SocketException &) {
            self->m_channel->warning(QStringLiteral("Network error uploading data: ") + text);
            self->warning(QStringLiteral("TovrikConnector.uploadData: Network error - ") + text);
        } catch (...) {
            self->m_channel->error(QStringLiteral("Unexpected error uploading data: ") + text);
            self->error(QStringLiteral("TovrikConnector.uploadData: Unexpected error - ") + text, failure);
        }
        // The caller has to see the failure, as that is what marks the upload as one to try again.
        std::rethrow_exception(failure);
    }

private:
    // Returns normally when the backend applied the transaction or refused it for good, and throws
    // when it must be tried again. The transaction is passed by value, so the coroutine has its
    // own copy while suspended.
    static replivo::Async<void> send(std::shared_ptr<TovrikConnector> self, replivo::PowerSyncDatabase &database,
                                     replivo::CrudTransaction transaction)
    {
        using namespace upload_batch;
        const QList<replivo::CrudEntry> queued = transaction.crud();
        QList<replivo::CrudEntry> operations = withoutReadOnly(queued);
        const qsizetype readOnly = queued.size() - operations.size();

        // Collects those organisations named by the operations that have a row in the local
        // database. The ids come without duplicates, so each costs one query.
        QSet<QString> known;
        for (const QString &organizationId : organizationIdsOf(operations)) {
            // The arguments go into a local: g++ 12 cannot keep an initializer list across a co_await.
            const QVariantList arguments{organizationId};
            const std::optional<replivo::Row> row =
                co_await database.getOptional(QStringLiteral("SELECT id FROM organization WHERE id = ?"), arguments);
            if (row)
                known.insert(organizationId);
        }
        qsizetype before = operations.size();
        operations = filterOrphanedOrgOperations(operations, self->m_sessionOrgId, known);
        const qsizetype orphaned = before - operations.size();
        before = operations.size();
        // Runs on what the orphan filter left, so a label delete dropped there no longer causes
        // hierarchy deletes to be dropped here.
        operations = filterRedundantDeletes(operations);
        const qsizetype redundant = before - operations.size();

        const DataPost_RequestBody body = batchOf(*self, sortCrudOperations(operations), readOnly, orphaned, redundant);
        // Can be 0 when the filters removed everything. The request is still sent, and a
        // successful answer then completes the transaction.
        const qsizetype n = body.batch.size();

        const Response<CrudResponseDto> response = co_await self->m_openapi->dataPost(body);
        // An answer without a body counts as a failure too, since there is nothing to tell whether
        // the batch was applied. Throwing before complete() keeps the transaction queued.
        if (!response.isSuccessful() || !response.body) {
            const QString status = QString::number(response.statusCode());
            self->m_channel->warning(QStringLiteral("HTTP error uploading data: ") + status);
            self->warning(QStringLiteral("TovrikConnector.uploadData: HTTP ") + status);
            throw std::runtime_error(("Upload failed: HTTP " + status).toStdString());
        }
        const CrudResponseDto &answer = *response.body;
        const QString error = answer.error.value_or(QStringLiteral("null"));
        if (answer.success) {
            // Completed only after the backend reported success. If completing throws, run counts
            // the upload as failed.
            co_await transaction.complete();
            self->m_channel->info(QStringLiteral("Successfully uploaded %1 operations").arg(n));
            self->info(QStringLiteral("TovrikConnector.uploadData: SUCCESS - %1 operations uploaded").arg(n));
            co_return;
        }
        // An answer that leaves out `retryable` counts as retryable, so local changes are given up
        // only on an explicit false.
        if (answer.retryable.value_or(true)) {
            self->m_channel->warning(QStringLiteral("Retryable error uploading data: ") + error);
            self->warning(QStringLiteral("TovrikConnector.uploadData: Retryable error: ") + error);
            throw std::runtime_error(("Upload failed: " + error).toStdString());
        }
        self->m_channel->error(QStringLiteral("Fatal error uploading data (discarding transaction): ") + error);
        self->error(QStringLiteral("TovrikConnector.uploadData: FATAL ERROR (discarding): ") + error);
        // From here send returns normally, so run resets the failure count: a refused transaction
        // does not hold up the queue.
        const UndoneTransaction undone = co_await undoRefusedTransaction(database, transaction, error);
        self->info(QStringLiteral("TovrikConnector.uploadData: Undid the refused transaction: %1 rows back to the server's version, %2 history entries")
                       .arg(undone.rows)
                       .arg(undone.historyEntries));
        // Listeners are told only when there are edits to report.
        if (!undone.refused.edits.isEmpty())
            self->m_refusals.add(undone.refused);
    }
};

// A call that joins a running upload does not use its own `database` argument; the run goes on
// with the one it was started with.
QFuture<void> TovrikConnector::uploadData(replivo::PowerSyncDatabase &database)
{
    // One upload at a time, shared by whoever asks while it runs: the sync worker's and
    // sign-out's would otherwise both send the transaction at the head of the queue.
    if (m_upload.isFinished())
        m_upload = replivo::SharedFuture<void>(
            TovrikConnectorUpload::run(std::static_pointer_cast<TovrikConnector>(shared_from_this()), database).future());
    return m_upload.follow();
}

} // namespace tovrik
