/*
 * Turns text into the bytes of a named encoding, without adding a byte order mark for names such
 * as UTF-16LE.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include <unicode/ucnv.h>

#include <stdexcept>

namespace testsupport {

// `text` in the ICU converter `encoding` (every character must be representable).
inline QByteArray encoded(const char *encoding, const QString &text)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter *converter = ucnv_open(encoding, &status);
    // By default the converter writes a substitute for a character it cannot represent; stopping
    // instead makes the status a failure, which ends in the exception below.
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    QByteArray bytes(text.size() * 4 + 4, '\0');
    const int32_t length = ucnv_fromUChars(converter, bytes.data(), int32_t(bytes.size()), reinterpret_cast<const UChar *>(text.utf16()),
                                           int32_t(text.size()), &status);
    ucnv_close(converter);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("cannot encode in ") + encoding);
    bytes.truncate(length);
    return bytes;
}

} // namespace testsupport
