/*
 * Builds the request packets and turns them into the bytes to write. The small factories fix each
 * command's code and data layout, while imageRows() walks a picture from top to bottom and merges
 * equal neighbouring rows into single packets.
 */
#include "prentor/packets/packet_generator.h"

#include "prentor/image_encoder.h"
#include "prentor/packets/payloads.h"

namespace prentor {

namespace {

constexpr int kMaxRepeat = 255;

QByteArray oneByte(int value)
{
    // Only the low eight bits survive the cast, so values need to lie between 0 and 255.
    return QByteArray(1, char(value));
}

} // namespace

QByteArray PacketGenerator::bytesFor(const NiimbotPacket &packet)
{
    QByteArray bytes = packet.toBytes();
    // The extra byte goes in front of the finished frame, so neither the length nor the checksum
    // counts it. Connect packets therefore have to pass through here and not straight through
    // toBytes().
    if (packet.command == std::uint8_t(RequestCommandId::Connect))
        bytes.prepend(char(0x03));
    return bytes;
}

NiimbotPacket PacketGenerator::connect()
{
    return {RequestCommandId::Connect, oneByte(1)};
}

NiimbotPacket PacketGenerator::heartbeat()
{
    return {RequestCommandId::Heartbeat, oneByte(1)};
}

NiimbotPacket PacketGenerator::printerInfo(PrinterInfoKey key)
{
    return {RequestCommandId::PrinterInfo, oneByte(int(key))};
}

NiimbotPacket PacketGenerator::setDensity(int density)
{
    return {RequestCommandId::SetDensity, oneByte(density)};
}

NiimbotPacket PacketGenerator::setLabelType(int labelType)
{
    return {RequestCommandId::SetLabelType, oneByte(labelType)};
}

NiimbotPacket PacketGenerator::printStart(int totalPages)
{
    return {RequestCommandId::PrintStart, u16Bytes(totalPages)};
}

NiimbotPacket PacketGenerator::pageStart()
{
    return {RequestCommandId::PageStart, oneByte(1)};
}

NiimbotPacket PacketGenerator::setPageSize(int rows, int cols)
{
    return {RequestCommandId::SetPageSize, u16Bytes(rows) + u16Bytes(cols)};
}

NiimbotPacket PacketGenerator::printQuantity(int copies)
{
    return {RequestCommandId::PrintQuantity, u16Bytes(copies)};
}

NiimbotPacket PacketGenerator::printEmptyRow(int row, int repeat)
{
    return {RequestCommandId::PrintEmptyRow, ImageRowPayload{row, repeat, {}}.toBytes()};
}

NiimbotPacket PacketGenerator::printBitmapRow(int row, int repeat, const QByteArray &bits)
{
    return {RequestCommandId::PrintBitmapRow, ImageRowPayload{row, repeat, bits}.toBytes()};
}

NiimbotPacket PacketGenerator::printStatus()
{
    return {RequestCommandId::PrintStatus, oneByte(1)};
}

NiimbotPacket PacketGenerator::pageEnd()
{
    return {RequestCommandId::PageEnd, oneByte(1)};
}

NiimbotPacket PacketGenerator::printEnd()
{
    return {RequestCommandId::PrintEnd, oneByte(1)};
}

QList<NiimbotPacket> PacketGenerator::imageRows(const EncodedImage &image)
{
    QList<NiimbotPacket> packets;
    int y = 0;
    while (y < image.rows) {
        const QByteArray &line = image.lines[y];
        int repeat = 1;
        // Runs stop at 255 rows and continue in a new packet: 600 equal rows become repeats of
        // 255, 255 and 90, starting at rows 0, 255 and 510.
        while (y + repeat < image.rows && repeat < kMaxRepeat && image.lines[y + repeat] == line)
            ++repeat;
        // The whole run equals its first row, so testing that row for blankness decides for all of
        // them.
        packets.append(image.isBlankLine(y) ? printEmptyRow(y, repeat) : printBitmapRow(y, repeat, line));
        y += repeat;
    }
    return packets;
}

} // namespace prentor
