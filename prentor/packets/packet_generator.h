#pragma once

#include "prentor/packets/niimbot_packet.h"

#include <QByteArray>
#include <QList>

namespace prentor {

struct EncodedImage;

// Builds the packets of every command we send.
class PacketGenerator {
public:
    // The bytes that go on the link: the packet's frame, preceded by 0x03 for Connect.
    static QByteArray bytesFor(const NiimbotPacket &packet);

    static NiimbotPacket connect();
    static NiimbotPacket heartbeat();
    static NiimbotPacket printerInfo(PrinterInfoKey key);
    static NiimbotPacket setDensity(int density);
    static NiimbotPacket setLabelType(int labelType);
    static NiimbotPacket printStart(int totalPages);
    static NiimbotPacket pageStart();
    static NiimbotPacket setPageSize(int rows, int cols);
    static NiimbotPacket printQuantity(int copies);
    static NiimbotPacket printEmptyRow(int row, int repeat);
    static NiimbotPacket printBitmapRow(int row, int repeat, const QByteArray &bits);
    static NiimbotPacket printStatus();
    static NiimbotPacket pageEnd();
    static NiimbotPacket printEnd();

    // The row packets of an image: runs of equal rows (at most 255) as one packet, blank runs as
    // PrintEmptyRow.
    static QList<NiimbotPacket> imageRows(const EncodedImage &image);
};

} // namespace prentor
