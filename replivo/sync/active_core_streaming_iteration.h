#pragma once

#include "replivo/sync/async.h"
#include "replivo/sync/instruction.h"
#include "replivo/sync/sync_event.h"

#include "foundation/ordered_json.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace replivo {

class StreamingSyncImplementation;

// One sync iteration: tells the extension to start, opens the sync stream when it asks, hands it
// every line and event, carries out its instructions, and tells it to stop.
class ActiveCoreStreamingIteration : public std::enable_shared_from_this<ActiveCoreStreamingIteration> {
public:
    explicit ActiveCoreStreamingIteration(StreamingSyncImplementation &sync) : m_sync(sync) {}

    // Completes when the iteration has ended (after "stop"); fails with the failure of its start
    // or of its line handling.
    Async<void> syncIteration();

    bool active() const { return m_active; }

private:
    Async<void> control(QString operation, std::optional<QByteArray> payload = std::nullopt, bool binary = false);
    // A received line: decoded by the extension outside the write transaction, then stored.
    Async<void> storeLine(QByteArray line, bool binary);
    // Carries out an answer's instructions, calling "line_continue" while the answer asks for it.
    Async<void> follow(QByteArray answer);
    Async<void> handle(Instruction instruction);
    Async<void> handleLines(foundation::OrderedJson request);
    Async<void> receiveLines(foundation::OrderedJson request, std::shared_ptr<AsyncQueue<SyncEvent>> events,
                             std::shared_ptr<OneShot> close);
    Async<void> handleEvent(SyncEvent event, bool &stop);
    void firstLineStep();

    StreamingSyncImplementation &m_sync;
    bool m_active = true;
    bool m_receivedLine = false;
    // Bytes of the lines received and not yet handed to the extension.
    std::shared_ptr<qsizetype> m_queuedLineBytes = std::make_shared<qsizetype>(0);
    std::optional<QFuture<void>> m_result;
};

} // namespace replivo
