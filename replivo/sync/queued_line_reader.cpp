/*
 * Feeds body chunks to the splitter for the stream's format and queues each finished piece as an
 * event, counting its bytes against a shared limit.
 */
#include "replivo/sync/queued_line_reader.h"

#include "replivo/sync/power_sync_protocol_exception.h"

namespace replivo {

void QueuedLineReader::add(const QByteArray &chunk, AsyncQueue<SyncEvent> &events)
{
    const QList<QByteArray> lines = m_bson ? m_documents.add(chunk) : m_text.add(chunk);
    for (const QByteArray &line : lines)
        queue(line, m_bson, events);
}

void QueuedLineReader::finish(AsyncQueue<SyncEvent> &events)
{
    if (m_bson) {
        m_documents.finish();
        return;
    }
    for (const QByteArray &line : m_text.finish())
        queue(line, false, events);
}

void QueuedLineReader::queue(const QByteArray &line, bool binary, AsyncQueue<SyncEvent> &events)
{
    *m_queued += line.size();
    // The limit itself is allowed: with 90 of 100 bytes queued, a line of 10 passes and one of 11
    // throws without being queued.
    if (*m_queued > m_maxQueued)
        throw PowerSyncProtocolException(
            QStringLiteral("The sync service sent more than %1 bytes of lines that were not applied yet").arg(m_maxQueued));
    events.add(ReceivedLine{line, binary});
}

} // namespace replivo
