// The printer's packet parser over any byte stream, whole and split in two.
#include "fuzz/fuzz_target.h"

#include "prentor/packets/niimbot_packet.h"
#include "prentor/packets/packet_parser.h"

#include <QByteArray>

ORDOVA_FUZZ_TARGET(printer_packets)
{
    if (size == 0)
        return 0;
    // The first byte says where the stream is split; the rest is the stream.
    const QByteArray stream(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const qsizetype cut = stream.isEmpty() ? 0 : qsizetype(data[0]) % (stream.size() + 1);
    const QList<prentor::NiimbotPacket> whole = prentor::PacketParser::parseAll(stream);

    prentor::PacketParser parser;
    QList<prentor::NiimbotPacket> pieces = parser.feed(stream.left(cut));
    pieces += parser.feed(stream.mid(cut));
    // Every packet that comes out, however the stream arrives, is a whole frame of its own. (The
    // packets themselves may differ: a frame cut short by the split is dropped when a whole frame
    // already stands behind it, so that it does not hold back the answers after it.)
    for (const QList<prentor::NiimbotPacket> &found : {whole, pieces}) {
        for (const prentor::NiimbotPacket &packet : found)
            ORDOVA_FUZZ_CHECK(prentor::PacketParser::parseAll(packet.toBytes()) == QList<prentor::NiimbotPacket>{packet});
    }
    return 0;
}
