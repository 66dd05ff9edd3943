#pragma once

#include "tovrik/domain/errors/import_errors.h"
#include "tovrik/domain/errors/repository_error.h"

#include "foundation/either.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace tovrik {

// The text of an import file and, when it was not UTF-8, the encoding it was read in.
struct DecodedImportText {
    QString text;
    std::optional<QString> detectedEncoding;
};

// Turns the bytes of an import file into text. A UTF-8 byte-order mark is dropped; valid UTF-8 is
// taken as it is. Otherwise a byte-order mark names UTF-16 (FF FE little-endian, FE FF big-endian)
// or UTF-32 big-endian (00 00 FE FF); without one the content is read in one of eight single-byte
// code pages (see decode). Never throws: content that cannot be read is ImportFileParseError, a
// file above kMaxFileBytes is ImportFileTooLargeError before any byte is looked at.
class ImportFileDecoder {
public:
    static constexpr qint64 kMaxFileBytes = kMaxImportFileBytes;

    // The code pages tried for content that is not UTF-8, in order of preference.
    static const QStringList &fallbackEncodings();

    // A code page is a candidate when it decodes every byte to a character it defines, with no C1
    // control character (U+0080 to U+009F, which no text file means). Among the candidates, the
    // ones reading the most non-ASCII characters as letters win: that tells ISO-8859-2 Czech from
    // Windows-1250, whose "Š" is ISO-8859-2's "©". Among the winners ISO-8859-2 is taken only when
    // a byte reads as one of its own letters (ISO-8859-2 "ž" is Windows-1250 "ľ"), then
    // Windows-1250 before every other Latin page; a detected other script (Cyrillic, Greek...)
    // goes to the detector's proposal. With no candidate, ISO-8859-1. Content with a NUL in every
    // other byte is UTF-16 without its mark and refused with a message of its own.
    static foundation::Either<RepositoryErrorPtr, DecodedImportText> decode(const QByteArray &bytes);

    // The name shown for the encoding a file was read in: "UTF-8" for none, "Windows-1250"...
    static QString displayName(const std::optional<QString> &encoding);

    // The error for a file of `size` bytes, or null when it may be read.
    static RepositoryErrorPtr sizeError(qint64 size);
};

} // namespace tovrik
