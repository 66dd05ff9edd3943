/*
 * Turns box entries into the bytes of a box file and back, and replaces the file on disk.
 * encodeEntry() makes frames that stand on their own, so a caller can keep them and join them
 * behind header() without encoding them again. decode() walks the file frame by frame and checks
 * length and checksum before it parses a payload. The first damaged frame ends it with an
 * exception, so a partial list is never returned.
 */
#include "tovrik/infrastructure/local_storage/box_file.h"

#include "tovrik/infrastructure/local_storage/box_errors.h"
#include "tovrik/infrastructure/local_storage/box_reader.h"
#include "tovrik/infrastructure/local_storage/box_writer.h"

#include "foundation/whole_file.h"

#include <QtEndian>

#include <array>

namespace tovrik::box_file {

namespace {

// Four separate characters without a terminating zero, so sizeof in header() counts just the
// letters.
constexpr char kMagic[] = {'O', 'B', 'O', 'X'};
constexpr char kVersion = 1;

// Entry i is the byte i taken through eight steps of the reflected CRC-32 polynomial. For i = 128,
// seven shifts leave 1 and the eighth step gives 0xEDB88320.
constexpr std::array<quint32, 256> makeCrcTable()
{
    std::array<quint32, 256> table{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<quint32, 256> kCrcTable = makeCrcTable();

void appendUint32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

} // namespace

// The register starts as all ones and is inverted at the end, so empty input gives 0.
quint32 crc32(QByteArrayView bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = kCrcTable[(crc ^ static_cast<quint8>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

QByteArray header()
{
    QByteArray bytes(kMagic, sizeof kMagic);
    bytes.append(kVersion);
    return bytes;
}

QByteArray encodeEntry(const QString &key, const BoxValue &value, const BoxAdapterRegistry &adapters)
{
    const QByteArray keyBytes = key.toUtf8();
    // Measured in UTF-8 bytes, not characters, because the length must fit the one byte written
    // below: 128 two-byte letters make 256 bytes and are refused.
    if (keyBytes.size() > kMaxKeyBytes)
        throw BoxError(QStringLiteral("A box key may hold at most %1 bytes").arg(kMaxKeyBytes));
    BoxWriter writer(adapters);
    writer.writeByte(static_cast<quint8>(keyBytes.size()));
    for (const char byte : keyBytes)
        writer.writeByte(static_cast<quint8>(byte));
    writer.write(value);
    const QByteArray &payload = writer.bytes();

    QByteArray frame;
    // The 8 extra bytes are the length before the payload and the checksum after it.
    frame.reserve(payload.size() + 8);
    appendUint32(frame, static_cast<quint32>(payload.size()));
    frame.append(payload);
    appendUint32(frame, crc32(payload));
    return frame;
}

QList<QPair<QString, BoxValue>> decode(QByteArrayView file, const BoxAdapterRegistry &adapters)
{
    const QByteArray expected = header();
    if (!file.startsWith(QByteArrayView(expected)))
        throw BoxCorruptDataError(QStringLiteral("Not a box file of this version"));

    QList<QPair<QString, BoxValue>> entries;
    qsizetype position = expected.size();
    while (position < file.size()) {
        // Even an empty payload needs 8 bytes of length and checksum, so fewer cannot be a frame.
        if (file.size() - position < 8)
            throw BoxCorruptDataError(QStringLiteral("The box file ends inside a frame"));
        const auto length = static_cast<qsizetype>(qFromLittleEndian<quint32>(file.data() + position));
        position += 4;
        // Leaves room for the checksum: of 20 bytes at the start of a frame, 16 remain after the
        // length, so a payload may take 12.
        if (length > file.size() - position - 4)
            throw BoxCorruptDataError(QStringLiteral("The box file ends inside a frame"));
        const QByteArrayView payload = file.sliced(position, length);
        const quint32 checksum = qFromLittleEndian<quint32>(file.data() + position + length);
        position += length + 4;
        if (checksum != crc32(payload))
            throw BoxCorruptDataError(QStringLiteral("A frame of the box file fails its checksum"));

        BoxReader reader(payload, adapters);
        const int keyLength = reader.readByte();
        if (keyLength > reader.availableBytes())
            throw BoxCorruptDataError(QStringLiteral("A key of the box file is cut off"));
        const QString key = QString::fromUtf8(payload.sliced(reader.position(), keyLength));
        // The key was cut straight out of the payload, which does not move the first reader, so a
        // second one starts behind it.
        BoxReader valueReader(payload.sliced(reader.position() + keyLength), adapters);
        BoxValue value = valueReader.read();
        if (valueReader.availableBytes() != 0)
            throw BoxCorruptDataError(QStringLiteral("A frame of the box file holds bytes after its value"));
        entries.append({key, std::move(value)});
    }
    return entries;
}

void writeAtomically(const QString &path, const QByteArray &bytes)
{
    // The box may hold the session: only its owner reads it, also when it is written for the first time.
    try {
        foundation::writeWholeFile(path, bytes, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    } catch (const foundation::FileWriteError &error) {
        // Box::completeWrite() takes a cause from BoxIoError alone, so the file error is
        // translated with its cause kept.
        throw BoxIoError(QString::fromStdString(error.what()), error.cause());
    }
}

} // namespace tovrik::box_file
