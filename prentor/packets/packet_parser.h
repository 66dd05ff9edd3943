#pragma once

#include "prentor/packets/niimbot_packet.h"

#include <QByteArray>
#include <QList>

namespace prentor {

// Reads framed packets out of a byte stream that may split or join them. Bytes before a head are
// skipped; a frame with a wrong checksum or tail is dropped and reading resumes after its head.
class PacketParser {
public:
    // Adds `bytes` and answers the packets they complete.
    QList<NiimbotPacket> feed(const QByteArray &bytes);

    // Every packet in `bytes` at once.
    static QList<NiimbotPacket> parseAll(const QByteArray &bytes);

private:
    QByteArray m_buffer;
};

} // namespace prentor
