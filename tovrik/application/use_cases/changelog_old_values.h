#pragma once

#include "tovrik/domain/changelog/changelog.h"

#include <limits>
#include <optional>

namespace tovrik {

// Reading a deletion entry back: the old value of a field, none when the entry lacks the field
// or holds no old value for it.
inline std::optional<QString> oldValueOf(const ChangeData &data, const char *key)
{
    const QString name = QString::fromLatin1(key);
    return data.contains(name) ? data.value(name).oldValue : std::nullopt;
}

// A recorded decimal integer; none when absent, not a whole number or beyond the range of Int.
template <typename Int = qint64>
std::optional<Int> decimalValue(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 value = text->toLongLong(&ok);
    if (!ok || value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max())
        return std::nullopt;
    return static_cast<Int>(value);
}

} // namespace tovrik
