/*
 * Cuts a byte stream into lines while chunks arrive at arbitrary boundaries. add() collects bytes
 * in m_pending until a line end comes, and complete() checks and hands over the line; finish()
 * must follow the last chunk to release an unterminated one.
 */
#include "replivo/sync/line_splitter.h"

#include "replivo/sync/format_exception.h"
#include "replivo/sync/power_sync_protocol_exception.h"

#include "foundation/utf8.h"

namespace replivo {

namespace {

void checkSize(qsizetype size)
{
    if (size > kMaxSyncLineBytes)
        throw PowerSyncProtocolException(QStringLiteral("A line of the sync stream exceeds 16 MiB"));
}

} // namespace

QList<QByteArray> LineSplitter::add(QByteArrayView chunk)
{
    QList<QByteArray> lines;
    qsizetype at = 0;
    while (at < chunk.size()) {
        // The flag outlives the call, so "a\r" followed by "\nb" gives the line "a" and no empty
        // line between.
        if (m_afterCarriageReturn) {
            m_afterCarriageReturn = false;
            if (chunk[at] == '\n') {
                ++at;
                continue;
            }
        }
        qsizetype end = at;
        while (end < chunk.size() && chunk[end] != '\n' && chunk[end] != '\r')
            ++end;
        // Checked before appending, so m_pending never grows past the limit even when no line end
        // comes.
        checkSize(m_pending.size() + (end - at));
        m_pending.append(chunk.sliced(at, end - at));
        if (end == chunk.size())
            break;
        m_afterCarriageReturn = chunk[end] == '\r';
        complete(lines);
        at = end + 1;
    }
    return lines;
}

QList<QByteArray> LineSplitter::finish()
{
    QList<QByteArray> lines;
    if (!m_pending.isEmpty())
        complete(lines);
    return lines;
}

void LineSplitter::complete(QList<QByteArray> &lines)
{
    // Checked on the whole line, since a chunk boundary may fall inside a multi-byte character.
    if (!isValidUtf8(m_pending))
        throw FormatException(QStringLiteral("The sync stream holds malformed UTF-8"));
    lines.append(std::move(m_pending));
    m_pending = QByteArray();
}

bool isValidUtf8(QByteArrayView bytes)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        if (data[i] < 0x80) {
            ++i;
            continue;
        }
        const int length = foundation::utf8SequenceLength(data + i, size - i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

} // namespace replivo
