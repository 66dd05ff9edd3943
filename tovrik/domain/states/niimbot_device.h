/*
 * Describes one discovered label printer as a comparable value, with copyWith producing an altered
 * copy.
 */
#pragma once

#include "tovrik/domain/value/given.h"
#include "tovrik/domain/value/record.h"

#include <QString>

namespace tovrik {

// A label printer of the NIIMBOT family as discovery reports it.
struct NiimbotDevice {
    QString id;
    QString name;
    int rssi = 0;  // signal strength
    bool isConnected = false;

    struct Changes {
        Given<QString> id{};
        Given<QString> name{};
        Given<int> rssi{};
        Given<bool> isConnected{};
    };
    NiimbotDevice copyWith(const Changes &c) const
    {
        // Initialised by position, so the order must follow the member declarations; swapping id
        // and name would still compile, as both are strings.
        return {c.id.orKeep(id), c.name.orKeep(name), c.rssi.orKeep(rssi), c.isConnected.orKeep(isConnected)};
    }

    static constexpr const char *typeName = "NiimbotDevice";
    // Same order as fields(), one name for each tied member.
    static constexpr std::array<const char *, 4> fieldNames{"id", "name", "rssi", "isConnected"};
    auto fields() const { return std::tie(id, name, rssi, isConnected); }
    friend bool operator==(const NiimbotDevice &, const NiimbotDevice &) = default;
    TOVRIK_RECORD(NiimbotDevice)
    TOVRIK_RECORD_JSON()
};

} // namespace tovrik
