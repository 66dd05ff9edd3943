/*
 * Turns random draws into text: a UUID is 16 formatted bytes, a code is a run of alphabet picks,
 * and the overloads without a source forward to those with one.
 */
#include "foundation/ids.h"

#include <array>

namespace foundation {

QString Ids::uuidV4()
{
    return uuidV4(RandomSource::secure());
}

QString Ids::uuidV4(RandomSource &source)
{
    std::array<std::uint8_t, 16> bytes{};
    source.fillBytes(bytes);
    bytes[6] = (bytes[6] & 0x0f) | 0x40; // version 4
    // Keeps the low six bits, so 0xff becomes 0xbf and the digit written here is 8, 9, a or b.
    bytes[8] = (bytes[8] & 0x3f) | 0x80; // variant 10xx
    static constexpr char16_t hex[] = u"0123456789abcdef";
    QString text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Four hyphens and 32 digits fill the 36 reserved characters.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += u'-';
        text += QChar(hex[bytes[i] >> 4]);
        text += QChar(hex[bytes[i] & 0x0f]);
    }
    return text;
}

QString Ids::randomId(int length)
{
    return randomId(length, RandomSource::secure());
}

QString Ids::randomId(int length, RandomSource &source)
{
    QString text;
    if (length <= 0)
        return text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text += kAlphabet[source.uniform(std::uint32_t(kAlphabet.size()))];
    return text;
}

} // namespace foundation
