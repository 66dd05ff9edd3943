#pragma once

#include <QString>

#include <optional>

namespace replivo {

// The kind of a queued change, written in the upload queue as "PUT", "PATCH" or "DELETE".
enum class UpdateType { put, patch, remove };

inline QString updateTypeText(UpdateType type)
{
    switch (type) {
    case UpdateType::put:
        return QStringLiteral("PUT");
    case UpdateType::patch:
        return QStringLiteral("PATCH");
    case UpdateType::remove:
        break;
    }
    return QStringLiteral("DELETE");
}

inline std::optional<UpdateType> updateTypeFromText(const QString &text)
{
    if (text == QLatin1String("PUT"))
        return UpdateType::put;
    if (text == QLatin1String("PATCH"))
        return UpdateType::patch;
    if (text == QLatin1String("DELETE"))
        return UpdateType::remove;
    return std::nullopt;
}

} // namespace replivo
