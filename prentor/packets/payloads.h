#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace prentor {

// Big-endian integers of payloads.
QByteArray u16Bytes(int value);
// The u16 at `offset`, or none when `data` is too short.
std::optional<int> readU16(const QByteArray &data, qsizetype offset);

// The PrintStatus answer: pages printed u16, print progress u8, feed progress u8, error u8.
struct PrintStatus {
    int pagesPrinted = 0;
    int printProgress = 0;
    int feedProgress = 0;
    int error = 0;

    QByteArray toBytes() const;
    // None for data shorter than the layout.
    static std::optional<PrintStatus> fromBytes(const QByteArray &data);

    friend bool operator==(const PrintStatus &, const PrintStatus &) = default;
};

// The text of a printer error code (0 is no error).
QString printerErrorText(int code);

// The row data of PrintBitmapRow and PrintEmptyRow: row u16, repeat u8, then (bitmap only) bits.
struct ImageRowPayload {
    int row = 0;
    int repeat = 1;
    QByteArray bits; // empty for a blank row

    QByteArray toBytes() const;
    static std::optional<ImageRowPayload> fromBytes(const QByteArray &data);
};

} // namespace prentor
