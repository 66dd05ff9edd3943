#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace prentor {

// Command codes of the packets we send.
enum class RequestCommandId : std::uint8_t {
    PrintStart = 0x01,
    PageStart = 0x03,
    SetPageSize = 0x13,
    PrintQuantity = 0x15,
    SetDensity = 0x21,
    SetLabelType = 0x23,
    PrinterInfo = 0x40,
    PrintEmptyRow = 0x84,
    PrintBitmapRow = 0x85,
    PrintStatus = 0xA3,
    Connect = 0xC1,
    Heartbeat = 0xDC,
    PageEnd = 0xE3,
    PrintEnd = 0xF3,
};

// Command codes of the printer's answers.
enum class ResponseCommandId : std::uint8_t {
    PrintStart = 0x02,
    PageStart = 0x04,
    SetPageSize = 0x14,
    PrintQuantity = 0x16,
    SetDensity = 0x31,
    SetLabelType = 0x33,
    PrintStatus = 0xB3,
    Connect = 0xC2,
    HeartbeatBasic = 0xD9,
    HeartbeatAdvanced1 = 0xDD,
    HeartbeatUnknown = 0xDE,
    HeartbeatAdvanced2 = 0xDF,
    PageEnd = 0xE4,
    PrintEnd = 0xF4,
};

// Keys of PrinterInfo; the answer's command is 0x40 + key.
enum class PrinterInfoKey : std::uint8_t { ModelId = 8 };

// One packet: a command and its data (at most 255 bytes).
struct NiimbotPacket {
    std::uint8_t command = 0;
    QByteArray data;

    NiimbotPacket() = default;
    NiimbotPacket(std::uint8_t command, QByteArray data) : command(command), data(std::move(data)) {}
    NiimbotPacket(RequestCommandId command, QByteArray data) : command(std::uint8_t(command)), data(std::move(data)) {}
    NiimbotPacket(ResponseCommandId command, QByteArray data) : command(std::uint8_t(command)), data(std::move(data)) {}

    // The XOR of command, length and data.
    std::uint8_t checksum() const;
    // The framed bytes: 0x55 0x55, command, length, data, checksum, 0xAA 0xAA.
    QByteArray toBytes() const;

    friend bool operator==(const NiimbotPacket &, const NiimbotPacket &) = default;
};

} // namespace prentor
