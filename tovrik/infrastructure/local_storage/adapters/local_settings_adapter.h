#pragma once

#include "tovrik/infrastructure/local_storage/local_settings.h"
#include "tovrik/infrastructure/local_storage/adapters/settings_type_ids.h"
#include "tovrik/infrastructure/local_storage/box_type_adapter.h"

namespace tovrik {

// LocalSettings in the settings box: 27 fields; from the second declared field on they are numbered
// 0 to 25 in declaration order, and the first, deviceId, has the number 28.
class LocalSettingsAdapter final : public TypeAdapter<LocalSettings> {
public:
    int typeId() const override { return settings_type_ids::kLocalSettings; }
    LocalSettings read(BoxReader &reader) const override;
    void write(BoxWriter &writer, const LocalSettings &value) const override;
};

} // namespace tovrik
