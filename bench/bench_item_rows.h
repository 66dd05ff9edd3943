#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <string>

// The item rows the sync benchmarks stream and insert: every column filled, locations and types
// spread over a few ids, all of one organisation "org-1".
namespace bench {

inline nlohmann::json itemData(int i)
{
    const std::string n = std::to_string(i);
    return {{"name", "Item " + n}, {"count", i % 7}, {"instancesType", "independent"}, {"itemId", "code-" + n},
            {"description", "Description of item " + n}, {"expirationDate", "2026-05-01T00:00:00.000Z"},
            {"locationId", "loc-" + std::to_string(i % 20)}, {"typeId", "type-" + std::to_string(i % 5)},
            {"lastModifiedByUserId", "user-1"}, {"organizationId", "org-1"}, {"createdAt", "2026-01-01T10:00:00.000Z"},
            {"updatedAt", "2026-01-01T10:00:00.000Z"}};
}

inline QString itemId(int i)
{
    return QStringLiteral("0b6f3c1e-5d2a-4c8b-9f1e-%1").arg(i, 12, 10, QLatin1Char('0'));
}

} // namespace bench
