#pragma once

#include "tovrik/domain/states/niimbot_device.h"
#include "tovrik/infrastructure/local_storage/adapters/settings_type_ids.h"
#include "tovrik/infrastructure/local_storage/box_type_adapter.h"

namespace tovrik {

// NiimbotDevice in the settings box: id (0, required), name (1, required), rssi (2), isConnected (3).
class NiimbotDeviceAdapter final : public TypeAdapter<NiimbotDevice> {
public:
    int typeId() const override { return settings_type_ids::kNiimbotDevice; }
    NiimbotDevice read(BoxReader &reader) const override;
    void write(BoxWriter &writer, const NiimbotDevice &value) const override;
};

} // namespace tovrik
