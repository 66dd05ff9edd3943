/*
 * Runs one iteration as a conversation with the extension: events go to it one at a time, and the
 * instructions in its answer are carried out before the next event is taken. syncIteration() sends
 * "start"; an EstablishSyncStream instruction launches handleLines(), the consumer of a queue that
 * receiveLines() fills from the HTTP body and that is also published as m_nonLineListener for the
 * owner's events. When that loop has ended, or the start has failed, "stop" is sent.
 */
#include "replivo/sync/active_core_streaming_iteration.h"

#include "replivo/sync/bucket_storage.h"
#include "replivo/sync/http_client_exception.h"
#include "replivo/sync/http_response_stream.h"
#include "replivo/sync/line_splitter.h"
#include "replivo/sync/queued_line_reader.h"
#include "replivo/sync/power_sync_protocol_exception.h"
#include "replivo/sync/streaming_sync_implementation.h"

namespace replivo {

namespace {

using foundation::OrderedJson;

// Ties the default queue limit to four lines of the largest size, so that changing one constant
// without the other fails the build.
static_assert(SyncOptions{}.maxQueuedLineBytes == 4 * kMaxSyncLineBytes);

OrderedJson subscriptionsJson(const QList<StreamSubscription> &subscriptions)
{
    OrderedJson list = OrderedJson::array();
    for (const StreamSubscription &subscription : subscriptions)
        list.push_back(OrderedJson{{"name", subscription.name.toStdString()}, {"parameters", subscription.parameters.toStdString()}});
    return list;
}

// The type behind an exception_ptr can only be found by rethrowing it. `error` must not be null.
bool isRequestAborted(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const RequestAbortedException &) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

Async<void> ActiveCoreStreamingIteration::syncIteration()
{
    // The coroutine frame holds a bare `this`; this reference keeps the iteration alive while it
    // is suspended.
    auto self = shared_from_this();
    std::exception_ptr failure;
    try {
        const OrderedJson start{{"app_metadata", OrderedJson::object()},
                                {"parameters", OrderedJson::object()},
                                {"schema", OrderedJson::parse(m_sync.m_schema.toStdString())},
                                {"include_defaults", true},
                                {"active_streams", subscriptionsJson(m_sync.m_subscriptions)}};
        co_await control(QStringLiteral("start"), QByteArray::fromStdString(start.dump()));
        // Set while the answer to "start" was followed, if that asked for a stream; without one
        // the iteration goes straight to "stop".
        if (m_result)
            co_await *m_result;
    } catch (...) {
        // Kept rather than handled here, since a catch block cannot contain the co_await that
        // sends "stop".
        failure = std::current_exception();
    }
    m_active = false;
    std::exception_ptr stopFailure;
    try {
        co_await control(QStringLiteral("stop"));
    } catch (...) {
        stopFailure = std::current_exception();
    }
    // The earlier failure wins: one from "stop" is reported only if the start and the lines went
    // well.
    if (failure)
        std::rethrow_exception(failure);
    if (stopFailure)
        std::rethrow_exception(stopFailure);
}

Async<void> ActiveCoreStreamingIteration::control(QString operation, std::optional<QByteArray> payload, bool binary)
{
    co_await follow(m_sync.m_storage->control(operation, payload, binary));
}

Async<void> ActiveCoreStreamingIteration::storeLine(QByteArray line, bool binary)
{
    co_await follow(m_sync.m_storage->readLine(line, binary));
}

Async<void> ActiveCoreStreamingIteration::follow(QByteArray answer)
{
    for (;;) {
        bool more = false;
        // ContinueLine is only noted here, so the other instructions of the same answer are
        // finished before the next part is asked for, wherever it stands in the list.
        for (const Instruction &instruction : instructionsFromAnswer(answer)) {
            if (std::holds_alternative<ContinueLine>(instruction))
                more = true;
            else
                co_await handle(instruction);
        }
        if (!more)
            break;
        // Between two parts the write lock is free: a waiting local write takes it now.
        co_await delay(std::chrono::milliseconds(0), m_sync.abortSignal());
        if (m_sync.aborted())
            break; // the next start or stop drops the rest; the service sends it again
        answer = m_sync.m_storage->control(QStringLiteral("line_continue"));
    }
}

// Taken by value: the copy lives in the coroutine frame, which keeps the get_if pointers below
// valid across a co_await.
Async<void> ActiveCoreStreamingIteration::handle(Instruction instruction)
{
    const foundation::LoggerPtr &logger = m_sync.m_logger;
    if (auto line = std::get_if<LogLine>(&instruction)) {
        if (line->severity == QLatin1String("DEBUG"))
            logger->debug(line->line);
        else if (line->severity == QLatin1String("INFO"))
            logger->info(line->line);
        else
            logger->warning(line->line);
    } else if (auto update = std::get_if<UpdateSyncStatus>(&instruction)) {
        const CoreSyncStatus core = update->status;
        m_sync.updateStatus([&core](MutableSyncStatus &status) { status.applyFromCore(core); });
    } else if (auto establish = std::get_if<EstablishSyncStream>(&instruction)) {
        // Not awaited: the loop runs until the stream ends, and waiting here would hold up the
        // rest of the answer to "start". syncIteration() waits for the stored future instead.
        m_result = handleLines(establish->request).future();
    } else if (auto fetch = std::get_if<FetchCredentials>(&instruction)) {
        // An expired token blocks the next event until new credentials are fetched; otherwise the
        // fetch runs beside the stream and gets only a weak pointer to this iteration.
        if (fetch->didExpire)
            co_await m_sync.m_connector.prefetchCredentials(true);
        else
            m_sync.prefetchInBackground(weak_from_this());
    } else if (auto close = std::get_if<CloseSyncStream>(&instruction)) {
        // Clearing m_active makes handleLines() leave at the next event it takes, even a line
        // queued earlier; the added event is there for a loop that waits on an empty queue.
        if (!m_sync.aborted()) {
            m_active = false;
            m_sync.addNonLineEvent(AbortCurrentIteration{close->hideDisconnect});
        }
    } else if (std::holds_alternative<DidCompleteSync>(instruction)) {
        m_sync.updateStatus([](MutableSyncStatus &status) { status.downloadError = nullptr; });
    } else if (auto unknown = std::get_if<UnknownSyncInstruction>(&instruction)) {
        logger->warning(QStringLiteral("Unknown instruction: ") + QString::fromStdString(unknown->instruction.dump()));
    }
    // FlushFileSystem: nothing to do on this platform.
}

Async<void> ActiveCoreStreamingIteration::handleLines(OrderedJson request)
{
    auto self = shared_from_this();
    auto events = std::make_shared<AsyncQueue<SyncEvent>>();
    auto close = std::make_shared<OneShot>();
    // Published before the request starts, so that events arriving while it connects are queued.
    m_sync.m_nonLineListener = events;
    // A queue closed at this point ignores whatever receiveLines() adds, and the loop below ends
    // at its first next().
    if (m_sync.m_nonLineClosed)
        events->close();
    const QFuture<void> receiver = receiveLines(std::move(request), events, close).future();

    std::exception_ptr failure;
    bool closedFirst = false;
    try {
        bool stop = false;
        while (!stop) {
            const std::optional<SyncEvent> event = co_await events->next();
            // Checked again after each wait, as either flag may have changed meanwhile; the event
            // just taken is then dropped.
            if (!event || !m_active || m_sync.aborted())
                break;
            co_await handleEvent(*event, stop);
        }
    } catch (...) {
        failure = std::current_exception();
        closedFirst = close->fired();
    }
    // One of the request's cancel signals, so a request still running when the loop leaves is
    // cancelled here.
    close->fire();
    // Another iteration may have put its own queue here by now; that one must stay.
    if (m_sync.m_nonLineListener == events)
        m_sync.m_nonLineListener.reset();
    // The request settles quickly once cancelled; wait for it, so that nothing of it outlives
    // the iteration.
    try {
        co_await receiver;
    } catch (...) {
    }
    if (failure && !(closedFirst && isRequestAborted(failure)))
        std::rethrow_exception(failure);
}

Async<void> ActiveCoreStreamingIteration::handleEvent(SyncEvent event, bool &stop)
{
    if (auto connection = std::get_if<ConnectionEvent>(&event)) {
        co_await control(QStringLiteral("connection"), connection->name().toUtf8());
    } else if (auto line = std::get_if<ReceivedLine>(&event)) {
        *m_queuedLineBytes -= line->data.size();
        // The line's bytes were taken off the shared count before it is stored, so the reader's
        // limit covers only lines still waiting.
        firstLineStep();
        co_await storeLine(line->data, line->binary);
    } else if (std::holds_alternative<UploadCompleted>(event)) {
        co_await control(QStringLiteral("completed_upload"));
    } else if (std::holds_alternative<TokenRefreshComplete>(event)) {
        co_await control(QStringLiteral("refreshed_token"));
    } else if (std::holds_alternative<HandleChangedSubscriptions>(event)) {
        // The whole current list is sent, not the difference.
        co_await control(QStringLiteral("update_subscriptions"), QByteArray::fromStdString(subscriptionsJson(m_sync.m_subscriptions).dump()));
    } else if (std::holds_alternative<AbortCurrentIteration>(event)) {
        stop = true;
    }
}

// Adds a single upload trigger per iteration, at its first line, however many lines follow.
void ActiveCoreStreamingIteration::firstLineStep()
{
    if (m_receivedLine)
        return;
    m_receivedLine = true;
    m_sync.m_crudTriggers->add(foundation::Unit{});
}

// The producer side: it reports through the queue, in the order established, lines, then end or
// failure, and completes once the body has ended.
Async<void> ActiveCoreStreamingIteration::receiveLines(OrderedJson request, std::shared_ptr<AsyncQueue<SyncEvent>> events,
                                                       std::shared_ptr<OneShot> close)
{
    StreamingSyncImplementation &sync = m_sync;
    std::shared_ptr<HttpResponseStream> response;
    std::exception_ptr failure;
    QList<QFuture<void>> cancelSignals;
    cancelSignals << sync.abortSignal() << close->future();
    // Built as a local and moved in, because of the compiler's handling of lambdas in a co_await
    // operand described in async.h.
    std::function<bool()> aborted = [&sync] { return sync.aborted(); };
    try {
        response = co_await sync.m_requests.postStreamRequest(std::move(request), true, cancelSignals, std::move(aborted));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        events->fail(failure);
        co_return;
    }
    if (!response) {
        events->close();
        co_return;
    }
    events->add(ConnectionEvent{ConnectionEvent::established});

    auto reader = std::make_shared<QueuedLineReader>(response->contentType() == "application/vnd.powersync.bson-stream", m_queuedLineBytes,
                                               sync.m_options.maxQueuedLineBytes);
    OneShot bodyEnded;
    // A strong pointer captured by the response's own callback could keep the response alive for
    // good.
    std::weak_ptr<HttpResponseStream> weakResponse = response;
    response->readBody(
        [reader, events, weakResponse](const QByteArray &chunk) {
            try {
                reader->add(chunk, *events);
            } catch (...) {
                // Failing the queue comes before cancelling: the queue keeps its first failure, so
                // the error that the cancellation may cause cannot replace this one.
                events->fail(std::current_exception());
                if (auto live = weakResponse.lock())
                    live->cancel();
            }
        },
        [reader, events, &bodyEnded](std::exception_ptr error) {
            if (!error) {
                try {
                    // Throws for a body that stops in the middle of a line, so the end event is
                    // added only after a complete one.
                    reader->finish(*events);
                    events->add(ConnectionEvent{ConnectionEvent::end});
                } catch (...) {
                    error = std::current_exception();
                }
            }
            if (error)
                events->fail(error);
            else
                events->close();
            // Comes last, because it lets the coroutine frame that holds bodyEnded go. The
            // resumption is posted, so the frame is still there when fire() returns.
            bodyEnded.fire();
        });
    // Keeps `response` and bodyEnded alive for the callbacks. The end callback must also come
    // after a cancel(), or this frame stays suspended.
    co_await bodyEnded.future();
}

} // namespace replivo
