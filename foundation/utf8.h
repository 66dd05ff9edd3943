#pragma once

#include <cstddef>

namespace foundation {

// The length (1 to 4) of the well-formed UTF-8 sequence that starts at `bytes`, or 0 when the
// bytes there are not one: no overlong forms, surrogates or code points above U+10FFFF.
// `available` is the number of bytes that may be read, at least 1.
inline int utf8SequenceLength(const unsigned char *bytes, std::ptrdiff_t available)
{
    const unsigned char c = bytes[0];
    if (c < 0x80)
        return 1;
    int length = 0;
    unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0)
            low = 0xA0; // no overlong forms
        else if (c == 0xED)
            high = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (available < length || bytes[1] < low || bytes[1] > high)
        return 0;
    for (int k = 2; k < length; ++k) {
        if ((bytes[k] & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

} // namespace foundation
