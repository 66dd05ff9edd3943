#pragma once

#include "tovrik/infrastructure/local_storage/box_adapter_registry.h"
#include "tovrik/infrastructure/local_storage/box_value.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>

// The layout of a box file: the header "OBOX" and a version byte, then one frame per entry:
// the payload length (4 bytes, little-endian), the payload (key length byte, UTF-8 key, tagged
// value) and the payload's CRC-32 (4 bytes, little-endian). The whole file is rewritten on every
// change, so it never holds more than one frame per key.
namespace tovrik::box_file {

inline constexpr qsizetype kMaxKeyBytes = 255;

QByteArray header();

// One entry's frame. Fails with BoxError for a key longer than kMaxKeyBytes in UTF-8 or a value
// that cannot be written.
QByteArray encodeEntry(const QString &key, const BoxValue &value, const BoxAdapterRegistry &adapters);

// The entries of a whole file in file order. A damaged file (header, frame, checksum, bytes left
// in a payload) fails with BoxCorruptDataError; a value that cannot be read fails as the reader
// says (BoxOutOfDataError, BoxUnknownTypeError, BoxCorruptDataError, BoxTypeConversionError).
QList<QPair<QString, BoxValue>> decode(QByteArrayView file, const BoxAdapterRegistry &adapters);

// Writes a new file next to `path` and renames it over the old one, so a failed or interrupted
// write leaves the old file whole. Fails with BoxIoError.
void writeAtomically(const QString &path, const QByteArray &bytes);

quint32 crc32(QByteArrayView bytes);

} // namespace tovrik::box_file
