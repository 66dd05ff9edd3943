#pragma once

#include "tovrik/domain/changelog/changelog.h"

#include <optional>

namespace tovrik {

// Reading a deletion entry back: the old value of a field, none when the entry lacks the field
// or holds no old value for it.
inline std::optional<QString> oldValueOf(const ChangeData &data, const char *key)
{
    const QString name = QString::fromLatin1(key);
    return data.contains(name) ? data.value(name).oldValue : std::nullopt;
}

// A recorded decimal integer; none when absent or not a whole number.
inline std::optional<int> decimalValue(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int value = text->toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace tovrik
