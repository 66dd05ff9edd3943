#pragma once

#include "foundation/random_source.h"

#include <QString>
#include <QStringView>

namespace foundation {

// Random identifiers. The overloads without a source draw from RandomSource::secure(); the others
// let tests and callers with an injected source choose it.
class Ids {
public:
    // The 64 characters of random codes, in this order.
    static constexpr QStringView kAlphabet = u"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_-";

    // A random UUID version 4 as 36 lower-case characters, 8-4-4-4-12 hexadecimal digits.
    static QString uuidV4();
    static QString uuidV4(RandomSource &source);

    // `length` characters drawn independently and uniformly from kAlphabet; empty for length <= 0.
    static QString randomId(int length);
    static QString randomId(int length, RandomSource &source);
};

} // namespace foundation
