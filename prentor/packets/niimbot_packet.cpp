/*
 * Builds the wire form of a packet, with the checksum placed after the data it covers.
 */
#include "prentor/packets/niimbot_packet.h"

namespace prentor {

std::uint8_t NiimbotPacket::checksum() const
{
    // Command 0x21 with the single data byte 0x03 gives 0x21 ^ 0x01 ^ 0x03 = 0x23.
    std::uint8_t sum = command ^ std::uint8_t(data.size());
    for (char byte : data)
        sum ^= std::uint8_t(byte);
    return sum;
}

QByteArray NiimbotPacket::toBytes() const
{
    QByteArray bytes;
    bytes.reserve(data.size() + 7);
    bytes.append(char(0x55)).append(char(0x55));
    bytes.append(char(command)).append(char(std::uint8_t(data.size())));
    bytes.append(data);
    bytes.append(char(checksum()));
    bytes.append(char(0xAA)).append(char(0xAA));
    return bytes;
}

} // namespace prentor
