/*
 * Cuts a byte stream into documents by alternating between two states, reading the four length
 * bytes and filling m_pending. m_remaining counts what the current state still lacks, which
 * carries either one across chunks.
 */
#include "replivo/sync/bson_splitter.h"

#include "replivo/sync/line_splitter.h"
#include "replivo/sync/power_sync_protocol_exception.h"

#include <QtEndian>

#include <algorithm>

namespace replivo {

QList<QByteArray> BsonSplitter::add(QByteArrayView chunk)
{
    QList<QByteArray> documents;
    qsizetype at = 0;
    while (at < chunk.size()) {
        const qsizetype take = std::min(chunk.size() - at, m_remaining);
        if (m_pending) {
            m_pending->append(chunk.sliced(at, take));
            m_remaining -= take;
            at += take;
            if (m_remaining == 0) {
                documents.append(std::move(*m_pending));
                m_pending.reset();
                m_remaining = 4;
            }
            continue;
        }
        // Continues after the bytes already held: with one byte from the last chunk, m_remaining
        // is 3 and copying starts at offset 1.
        std::copy_n(chunk.data() + at, take, m_lengthBuffer + (4 - m_remaining));
        m_remaining -= take;
        at += take;
        if (m_remaining > 0)
            continue;
        const qint32 length = qFromLittleEndian<qint32>(m_lengthBuffer);
        // A length of 9 leaves 5 and passes, 8 leaves 4 and throws. Widening first keeps the
        // subtraction from overflowing for very negative lengths.
        if (qint64(length) - 4 < 5)
            throw PowerSyncProtocolException(QStringLiteral("Invalid length for bson: %1").arg(qint64(length) - 4));
        if (length > kMaxSyncLineBytes)
            throw PowerSyncProtocolException(QStringLiteral("A BSON document of the sync stream exceeds 16 MiB"));
        m_remaining = length - 4;
        m_pending = QByteArray(m_lengthBuffer, 4);
        m_pending->reserve(length);
    }
    return documents;
}

void BsonSplitter::finish() const
{
    if (m_pending || m_remaining != 4)
        throw PowerSyncProtocolException(QStringLiteral("Pending data when stream was closed"));
}

} // namespace replivo
