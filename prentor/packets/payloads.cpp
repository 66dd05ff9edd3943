/*
 * Turns status and image-row payloads into their byte layouts and back, with both directions
 * sharing the big-endian u16 helpers and both readers refusing input shorter than the fixed
 * fields.
 */
#include "prentor/packets/payloads.h"

namespace prentor {

// Keeps only the low 16 bits: 300 gives 0x01 0x2C, while 65536 gives two zero bytes.
QByteArray u16Bytes(int value)
{
    QByteArray bytes;
    bytes.append(char((value >> 8) & 0xFF)).append(char(value & 0xFF));
    return bytes;
}

std::optional<int> readU16(const QByteArray &data, qsizetype offset)
{
    if (offset < 0 || data.size() < offset + 2)
        return std::nullopt;
    return (int(std::uint8_t(data[offset])) << 8) | int(std::uint8_t(data[offset + 1]));
}

QByteArray PrintStatus::toBytes() const
{
    QByteArray bytes = u16Bytes(pagesPrinted);
    bytes.append(char(printProgress)).append(char(feedProgress)).append(char(error));
    return bytes;
}

std::optional<PrintStatus> PrintStatus::fromBytes(const QByteArray &data)
{
    if (data.size() < 5)
        return std::nullopt;
    // At least five bytes are present here, so readU16 has a value to dereference; bytes past the
    // fifth are ignored.
    return PrintStatus{*readU16(data, 0), std::uint8_t(data[2]), std::uint8_t(data[3]), std::uint8_t(data[4])};
}

QString printerErrorText(int code)
{
    switch (code) {
    case 0:
        return {};
    case 1:
        return QStringLiteral("The printer's cover is open");
    case 2:
        return QStringLiteral("The printer is out of labels");
    case 3:
        return QStringLiteral("The printer's battery is low");
    case 4:
        return QStringLiteral("The printhead is too hot");
    default:
        return QStringLiteral("The printer reported error %1").arg(code);
    }
}

QByteArray ImageRowPayload::toBytes() const
{
    QByteArray bytes = u16Bytes(row);
    bytes.append(char(repeat));
    bytes.append(bits);
    return bytes;
}

std::optional<ImageRowPayload> ImageRowPayload::fromBytes(const QByteArray &data)
{
    if (data.size() < 3)
        return std::nullopt;
    // Three bytes alone give empty bits, which is how a blank row reads back.
    return ImageRowPayload{*readU16(data, 0), std::uint8_t(data[2]), data.mid(3)};
}

} // namespace prentor
