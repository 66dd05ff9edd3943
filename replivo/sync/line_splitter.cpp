#include "replivo/sync/line_splitter.h"

#include "replivo/sync/format_exception.h"
#include "replivo/sync/power_sync_protocol_exception.h"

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
        const unsigned char c = data[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0)
                low = 0xA0; // no overlong forms
            else if (c == 0xED)
                high = 0x9F; // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F; // nothing above U+10FFFF
        } else {
            return false;
        }
        if (size - i < length || data[i + 1] < low || data[i + 1] > high)
            return false;
        for (int k = 2; k < length; ++k) {
            if ((data[i + k] & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

} // namespace replivo
