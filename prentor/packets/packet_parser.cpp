#include "prentor/packets/packet_parser.h"

namespace prentor {

namespace {

constexpr char kHead = char(0x55);
constexpr char kTail = char(0xAA);
// Head (2), command, length, checksum, tail (2).
constexpr qsizetype kFrameOverhead = 7;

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
        if (m_buffer.size() - head < 4)
            break;
        const int length = std::uint8_t(m_buffer[head + 3]);
        if (m_buffer.size() - head < length + kFrameOverhead)
            break;
        const auto command = std::uint8_t(m_buffer[head + 2]);
        NiimbotPacket packet(command, m_buffer.mid(head + 4, length));
        const qsizetype after = head + 4 + length;
        const bool valid = std::uint8_t(m_buffer[after]) == packet.checksum() && m_buffer[after + 1] == kTail
                           && m_buffer[after + 2] == kTail;
        if (!valid) {
            // Not a frame after all: look for the next head past this one.
            start = head + 1;
            continue;
        }
        packets.append(std::move(packet));
        start = after + 3;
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
