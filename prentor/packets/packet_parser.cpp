#include "prentor/packets/packet_parser.h"

#include <optional>

namespace prentor {

namespace {

constexpr char kHead = char(0x55);
constexpr char kTail = char(0xAA);
// Head (2), command, length, checksum, tail (2).
constexpr qsizetype kFrameOverhead = 7;

enum class FrameRead { Incomplete, Invalid, Valid };

// Reads the frame whose head is at `head`; on success `packet` holds it and `end` points past it.
FrameRead readFrameAt(const QByteArray &buffer, qsizetype head, NiimbotPacket &packet, qsizetype &end)
{
    if (buffer.size() - head < 4)
        return FrameRead::Incomplete;
    const int length = std::uint8_t(buffer[head + 3]);
    if (buffer.size() - head < length + kFrameOverhead)
        return FrameRead::Incomplete;
    packet = NiimbotPacket(std::uint8_t(buffer[head + 2]), buffer.mid(head + 4, length));
    const qsizetype after = head + 4 + length;
    if (std::uint8_t(buffer[after]) != packet.checksum() || buffer[after + 1] != kTail || buffer[after + 2] != kTail)
        return FrameRead::Invalid;
    end = after + 3;
    return FrameRead::Valid;
}

// The first later head at which a whole, valid frame stands, if any.
std::optional<qsizetype> nextWholeFrame(const QByteArray &buffer, qsizetype after)
{
    const QByteArray headBytes(2, kHead);
    for (qsizetype head = buffer.indexOf(headBytes, after + 1); head >= 0; head = buffer.indexOf(headBytes, head + 1)) {
        NiimbotPacket packet;
        qsizetype end = 0;
        if (readFrameAt(buffer, head, packet, end) == FrameRead::Valid)
            return head;
    }
    return std::nullopt;
}

} // namespace

QList<NiimbotPacket> PacketParser::feed(const QByteArray &bytes)
{
    m_buffer.append(bytes);
    QList<NiimbotPacket> packets;
    qsizetype start = 0;
    for (;;) {
        const qsizetype head = m_buffer.indexOf(QByteArray(2, kHead), start);
        if (head < 0) {
            // Keep a lone 0x55 at the end: it may be the first half of a head.
            start = m_buffer.endsWith(kHead) ? m_buffer.size() - 1 : m_buffer.size();
            break;
        }
        start = head;
        NiimbotPacket packet;
        qsizetype end = 0;
        const FrameRead read = readFrameAt(m_buffer, head, packet, end);
        if (read == FrameRead::Valid) {
            packets.append(std::move(packet));
            start = end;
            continue;
        }
        if (read == FrameRead::Invalid) {
            // Not a frame after all: look for the next head past this one.
            start = head + 1;
            continue;
        }
        // Unfinished. A frame cut short (its length byte is then some later byte, often the next
        // head) would hold every answer behind it until enough bytes arrive to fail its tail
        // check; when a whole frame already stands behind it, the cut one is dropped now.
        const std::optional<qsizetype> resync = nextWholeFrame(m_buffer, head);
        if (!resync)
            break;
        start = *resync;
    }
    m_buffer.remove(0, start);
    return packets;
}

QList<NiimbotPacket> PacketParser::parseAll(const QByteArray &bytes)
{
    PacketParser parser;
    return parser.feed(bytes);
}

} // namespace prentor
