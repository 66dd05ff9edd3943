#pragma once

#include "replivo/sync/async.h"
#include "replivo/sync/bson_splitter.h"
#include "replivo/sync/line_splitter.h"
#include "replivo/sync/sync_event.h"

#include <QByteArray>

#include <memory>

namespace replivo {

// Turns a response body into line events: BSON documents when the response says it is the BSON
// stream, else UTF-8 text lines. `queued` counts the bytes of the lines it queued; whoever takes a
// line off subtracts them. A line that brings them above `maxQueued` ends the stream with a
// PowerSyncProtocolException: a service that sends faster than the lines apply does not fill the
// memory.
class QueuedLineReader {
public:
    QueuedLineReader(bool bson, std::shared_ptr<qsizetype> queued, qsizetype maxQueued)
        : m_bson(bson), m_queued(std::move(queued)), m_maxQueued(maxQueued)
    {
    }

    void add(const QByteArray &chunk, AsyncQueue<SyncEvent> &events);
    // At the end of the body.
    void finish(AsyncQueue<SyncEvent> &events);

private:
    void queue(const QByteArray &line, bool binary, AsyncQueue<SyncEvent> &events);

    bool m_bson;
    std::shared_ptr<qsizetype> m_queued;
    qsizetype m_maxQueued;
    LineSplitter m_text;
    BsonSplitter m_documents;
};

} // namespace replivo
